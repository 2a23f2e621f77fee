#pragma once

#include <optional>
#include <string_view>

#include "engine/geometry.h"

namespace briskal {

// The size an SVG document declares on its root element: the width and height
// attributes (plain numbers or px), else the viewBox; nullopt when neither reads.
[[nodiscard]] std::optional<Vec2> SvgDocumentSize(std::string_view document);

}  // namespace briskal
