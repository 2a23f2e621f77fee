/*
 * Makes number box labels and turns one into a balance counter by adding a Number to it.
 * ShowBalanceOn needs an object that already carries its label, as CreateLitDigits returns.
 */
#include "ui/lit_digits.h"

#include "core/game.h"
#include "engine/game_object.h"
#include "engine/ui/outline.h"
#include "ui/number.h"
#include "ui/palette.h"

namespace briskal {
namespace {

constexpr float kCreditVolume = 0.5f;

}  // namespace

GameObject& CreateLitDigits(Game& game, std::string_view name, std::string_view text, Vec2 box,
                            TextAnchor anchor) {
  GameObject& digits =
      game.CreateLabel(name, Game::NUMBER_FONT, text, kLitDigitSize, kLitDigits, box, anchor, 1);
  digits.AddComponent<Outline>().effectColor = kLitOutline;
  return digits;
}

Number& ShowBalanceOn(Game& game, GameObject& digits) {
  Number& balance = digits.AddComponent<Number>();
  balance.SetNumber(game._credit);
  // Kept for later frames with a reference to the game, which must outlive it.
  balance.SetAudio([&game] { game.PlaySound(game.creditSound, kCreditVolume, 0); });
  return balance;
}

}  // namespace briskal
