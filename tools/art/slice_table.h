#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "tools/art/svg_raster.h"

namespace briskal::art {

// Nine-slice borders by picture name (relative to the images folder, no extension).
using SliceTable = std::map<std::string, Borders, std::less<>>;

// Reads "name left bottom right top" lines; '#' starts a comment line. Malformed lines are
// skipped with a warning on stderr; a missing file gives an empty table.
[[nodiscard]] SliceTable ReadSliceTable(const std::filesystem::path& file);

}  // namespace briskal::art
