#pragma once

// The lit segments of the machine's number boxes: red digits in the number
// font, outlined in dark red, over the box's frame.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/component.h"
#include "engine/geometry.h"
#include "engine/ui/text.h"

namespace briskal {

class GameObject;
class WidgetFactory;
class Number;

inline constexpr std::int32_t kLitDigitSize = 45;

GameObject& CreateLitDigits(const WidgetFactory& widgets, std::string_view name,
                            std::string_view text, Vec2 box, TextAnchor anchor);

// Lit digits that shrink, never below their box, to show every digit of a
// balance up to the largest the store holds.
void FitLitDigits(Text& digits);

// The unlit "8"s under a box's lit digits, on the ghost label: the box's own
// ghost, or one "8" for every digit of a longer number, so that past nine
// digits ghost and lit digits shrink alike and still lie on each other.
class GhostDigits final : public Component {
 public:
  GhostDigits(const Text& lit, std::string least) : lit_(&lit), least_(std::move(least)) {}

 protected:
  void OnUpdate() override;

 private:
  const Text* lit_;
  std::string least_;
  std::size_t shown_ = 0;  // the length of the lit text the ghost was made for
};

// Makes the digits show the balance: at once now, counting up later with the
// credit sound at every step, which `playCredit` plays at the volume given.
Number& ShowBalanceOn(GameObject& digits, std::int64_t credit,
                      std::function<void(float volume)> playCredit);

}  // namespace briskal
