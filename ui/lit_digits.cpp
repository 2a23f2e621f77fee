#include "ui/lit_digits.h"

#include "core/game.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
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

void FitLitDigits(Text& digits) {
  digits.bestFit = true;
  digits.bestFitMaxSize = kLitDigitSize;
}

void GhostDigits::OnUpdate() {
  const std::string& lit = lit_->text;
  if (lit.size() == shown_) return;
  shown_ = lit.size();
  std::string ghost = least_;
  if (lit.size() > least_.size()) {
    ghost = lit;
    for (char& c : ghost)
      if (c >= '0' && c <= '9') c = '8';
  }
  if (Text* text = gameObject().GetComponent<Text>()) text->text = ghost;
}

Number& ShowBalanceOn(Game& game, GameObject& digits) {
  Number& balance = digits.AddComponent<Number>();
  balance.SetNumber(game._credit);
  balance.SetAudio([&game] { game.PlaySound(game.creditSound, kCreditVolume, 0); });
  return balance;
}

}  // namespace briskal
