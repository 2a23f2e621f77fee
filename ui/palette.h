#pragma once

#include "engine/geometry.h"

namespace briskal {

// The colours the game's screens and windows share, beside Game's own
// COLOR_IVORY and COLOR_FADE.
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
// Window titles and the pays screen's amounts.
inline constexpr Color kTitleYellow{1, 0.92156863f, 0.015686275f, 1};
// The lit segments of the number boxes, and their outline.
inline constexpr Color kLitDigits{1, 0, 0, 1};
inline constexpr Color kLitOutline{0.5882353f, 0, 0, 1};

}  // namespace briskal
