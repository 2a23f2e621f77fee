#pragma once

#include <filesystem>

#include "tools/art/svg_raster.h"

namespace briskal::art {

// An app icon: a square of the game's background purple with one picture
// centred on it, as large as `share` of the side allows (a launcher's mask
// may cut away all but the middle 80 % circle, so a maskable icon's picture
// keeps to a smaller share). Null when the picture cannot be read.
[[nodiscard]] SurfacePtr RenderAppIcon(const std::filesystem::path& svg, int size, double share);

}  // namespace briskal::art
