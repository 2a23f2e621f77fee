#include "ui/lit_digits.h"

#include <utility>

#include "core/game_constants.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "engine/ui/outline.h"
#include "ui/number.h"
#include "ui/palette.h"
#include "ui/widget_factory.h"

namespace briskal {
namespace {

constexpr float kCreditVolume = 0.5f;

}  // namespace

GameObject& CreateLitDigits(const WidgetFactory& widgets, std::string_view name,
                            std::string_view text, Vec2 box, TextAnchor anchor) {
  GameObject& digits =
      widgets.CreateLabel(name, NUMBER_FONT, text, kLitDigitSize, kLitDigits, box, anchor, 1);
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

Number& ShowBalanceOn(GameObject& digits, std::int64_t credit,
                      std::function<void(float volume)> playCredit) {
  Number& balance = digits.AddComponent<Number>();
  balance.SetNumber(credit);
  balance.SetAudio([play = std::move(playCredit)] { play(kCreditVolume); });
  return balance;
}

}  // namespace briskal
