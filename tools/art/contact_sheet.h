#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/art/svg_raster.h"

namespace briskal::art {

struct SheetOptions {
  double scale = 1.0;
  std::vector<std::string> only;  // name prefixes to keep; empty keeps all
};

// Every SVG under `folder`, as names relative to it without extension, in sorted order.
[[nodiscard]] std::vector<std::string> ListPictures(const std::filesystem::path& folder);

// Lays the pictures out in rows over a checkerboard, in name order with very tall pictures
// last, and prints "index name w x h" for each in that order to stdout. Null when no picture
// could be drawn.
[[nodiscard]] SurfacePtr RenderContactSheet(const std::filesystem::path& folder,
                                            const SheetOptions& options);

}  // namespace briskal::art
