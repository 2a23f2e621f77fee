#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/art/svg_raster.h"

namespace briskal::art {

// Names of the screens RenderScreenMock knows.
[[nodiscard]] std::vector<std::string> MockNames();

// Composes a 640 x 1136 screen from the pictures in `folder` at `scale`, placed as the game
// places them; null for an unknown mock name.
[[nodiscard]] SurfacePtr RenderScreenMock(const std::filesystem::path& folder,
                                          const std::string& mock, double scale);

}  // namespace briskal::art
