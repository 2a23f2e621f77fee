#pragma once

// The lit segments of the machine's number boxes: red digits in the number
// font, outlined in dark red, over the box's frame.

#include <cstdint>
#include <string_view>

#include "engine/geometry.h"
#include "engine/ui/text.h"

namespace briskal {

class Game;
class GameObject;
class Number;

inline constexpr std::int32_t kLitDigitSize = 45;

GameObject& CreateLitDigits(Game& game, std::string_view name, std::string_view text, Vec2 box,
                            TextAnchor anchor);

// Makes the digits show the balance: at once now, counting up later with the
// credit sound at every step.
Number& ShowBalanceOn(Game& game, GameObject& digits);

}  // namespace briskal
