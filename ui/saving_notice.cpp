#include "ui/saving_notice.h"

#include "core/game_constants.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "ui/animating.h"
#include "ui/place.h"

namespace briskal {
namespace {

constexpr Vec2 kCard{580, 220};
// Below the settings button, over the cabinet's sign.
constexpr float kCardTopInset = 95;
constexpr Color kTitleColor{1, 0.85f, 0.3f, 1};
constexpr Color kHintColor{1, 1, 1, 0.55f};

// The text with its one mark replaced.
[[nodiscard]] std::string Filled(std::string_view pattern, std::string_view mark,
                                 std::string_view value) {
  std::string text(pattern);
  if (const auto at = text.find(mark); at != std::string::npos)
    text.replace(at, mark.size(), value);
  return text;
}

}  // namespace

std::string SavingNoticeText(std::string_view reason) {
  return Filled(kSavingNoticeText, "{reason}", reason);
}

std::string DamagedSaveText(std::string_view file) {
  return Filled(kDamagedSaveText, "{file}", file);
}

void SavingNotices::ShowSavingNotice(std::string_view reason) const {
  ShowNoticeCard("Saving Notice", kSavingNoticeTitle, SavingNoticeText(reason));
}

void SavingNotices::ShowDamagedSaveNotice(std::string_view copy) const {
  ShowNoticeCard("Damaged Save Notice", kDamagedSaveTitle, DamagedSaveText(copy));
}

void SavingNotices::ShowNoticeCard(const std::string& name, std::string_view heading,
                                   const std::string& body) const {
  if (!bannerView_) return;
  // No full-canvas background: the machine beneath keeps taking touches.
  GameObject& made = widgets_.CreateButton(name, "Images/popup_empty", kCard, {}, "", "");
  made.GetComponent<Button>()->AddOnClick([click = click_, card = &made] {
    click();
    card->scene().Destroy(*card);
  });
  Place(made, *bannerView_, {0, canvasHeight_ / 2 - kCardTopInset - kCard.y / 2, 0});

  GameObject& title =
      widgets_.CreateLabel(name + " Title", COMMON_FONT, std::string(heading), 32, kTitleColor,
                           Vec2{520, 44}, TextAnchor::kMiddleCenter, 1);
  Place(title, made, {0, 70, 0});
  GameObject& text = widgets_.CreateLabel(name + " Text", COMMON_FONT, body, 24, COLOR_IVORY,
                                          Vec2{520, 96}, TextAnchor::kMiddleCenter, 1);
  Place(text, made, {0, -2, 0});
  GameObject& hint = widgets_.CreateLabel(name + " Hint", COMMON_FONT, kSavingNoticeHint, 16,
                                          kHintColor, Vec2{300, 24}, TextAnchor::kMiddleCenter, 1);
  Place(hint, made, {0, -80, 0});

  made.AddComponent<Animating>().Popup(0, 1, 1.1f);
  made.scene().Destroy(made, kSavingNoticeSeconds);
}

}  // namespace briskal
