#pragma once

#include <SDL2/SDL.h>

#include <filesystem>

namespace briskal {

// Saves what the renderer has drawn (its whole output) as a PNG; false on failure.
[[nodiscard]] bool SaveScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file);

}  // namespace briskal
