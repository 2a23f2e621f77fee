#pragma once

#include <filesystem>
#include <optional>

namespace briskal {

// Where the player's saved state lives: the given folder, or SDL's per-user
// preference path. Created when missing; nullopt when neither can be made.
[[nodiscard]] std::optional<std::filesystem::path> ResolveDataDirectory(
    const std::optional<std::filesystem::path>& requested);

}  // namespace briskal
