#pragma once

#include <string_view>

namespace briskal {

// The name a scene object made in code keeps when its maker gives none.
inline constexpr std::string_view kDefaultObjectName = "New Game Object";

}  // namespace briskal
