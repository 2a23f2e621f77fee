#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/geometry.h"

namespace briskal {

// The size an SVG document declares on its root element: the width and height
// attributes (plain numbers or px), else the viewBox; nullopt when neither reads.
[[nodiscard]] std::optional<Vec2> SvgDocumentSize(std::string_view document);

// Why rasterising the document would cost far more than its size says, or
// empty when it would not: a stroke wider than the picture (the rasteriser
// cuts its joins and caps finer the wider it is), or more numbers (points)
// than any picture of the game holds.
[[nodiscard]] std::string SvgWorkProblem(std::string_view document, Vec2 size);

}  // namespace briskal
