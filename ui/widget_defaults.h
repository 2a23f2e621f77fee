#pragma once

#include <string_view>

#include "engine/geometry.h"

namespace briskal {

// The name a scene object made in code keeps when its maker gives none.
inline constexpr std::string_view kDefaultObjectName = "New Game Object";

// The size that asks the widget factory for a picture's own size.
inline constexpr Vec2 kNativeSize{0, 0};

}  // namespace briskal
