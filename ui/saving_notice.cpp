/*
 * Builds the notice as a single button with three labels hung on it, so the whole card is the
 * close control. The reason is put into the text before the label is made.
 */
#include "ui/saving_notice.h"

#include "core/game.h"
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

}  // namespace

std::string SavingNoticeText(std::string_view reason) {
  constexpr std::string_view kMark = "{reason}";
  std::string text(kSavingNoticeText);
  // Replaces the first mark only. Without the check, a text lacking the mark would make replace
  // throw on npos.
  if (const auto at = text.find(kMark); at != std::string::npos)
    text.replace(at, kMark.size(), reason);
  return text;
}

void Game::ShowSavingNotice(std::string_view reason) {
  // The card hangs on the banner view, so without one there is no notice.
  if (!bannerView) return;
  // No full-canvas background: the machine beneath keeps taking touches.
  GameObject& made = CreateButton("Saving Notice", "Images/popup_empty", kCard, {}, "", "");
  // Added after creation because the action needs the card it destroys.
  made.GetComponent<Button>()->AddOnClick([this, card = &made] {
    PlaySound(buttonSound, 1, 0);
    scene().Destroy(*card);
  });
  // Positions are centres, so half the card's height is added to the inset: 95 + 110 = 205 below
  // the top edge.
  Place(made, *bannerView, {0, W_HEIGHT / 2 - kCardTopInset - kCard.y / 2, 0});

  GameObject& title = CreateLabel("Saving Notice Title", COMMON_FONT, kSavingNoticeTitle, 32,
                                  kTitleColor, Vec2{520, 44}, TextAnchor::kMiddleCenter, 1);
  Place(title, made, {0, 70, 0});
  GameObject& text = CreateLabel("Saving Notice Text", COMMON_FONT, SavingNoticeText(reason), 24,
                                 COLOR_IVORY, Vec2{520, 96}, TextAnchor::kMiddleCenter, 1);
  Place(text, made, {0, -2, 0});
  GameObject& hint = CreateLabel("Saving Notice Hint", COMMON_FONT, kSavingNoticeHint, 16,
                                 kHintColor, Vec2{300, 24}, TextAnchor::kMiddleCenter, 1);
  Place(hint, made, {0, -80, 0});

  made.AddComponent<Animating>().Popup(0, 1, 1.1f);
  scene().Destroy(made, kSavingNoticeSeconds);
}

}  // namespace briskal
