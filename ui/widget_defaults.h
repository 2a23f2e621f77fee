#pragma once

#include <string_view>

#include "engine/geometry.h"

namespace briskal {

// What a widget keeps where its maker sets nothing.
// The name of a scene object made without one.
inline constexpr std::string_view kDefaultObjectName = "New Game Object";
// The rectangle of an image that has neither a picture nor a size.
inline constexpr Vec2 kDefaultImageSize{100, 100};

}  // namespace briskal
