// The confirm dialog, the alert and the review prompt: modal windows in
// `bannerView`, over both screens. Each is built when it opens and destroyed
// whole by its buttons; nothing else records that one is open.

#include <string>
#include <utility>

#include "core/game.h"
#include "core/saved_state.h"
#include "engine/game_object.h"
#include "engine/ui/cancel_button.h"
#include "engine/ui/outline.h"
#include "ui/palette.h"
#include "ui/place.h"
#include "ui/widget_factory.h"
#include "ui/window_frame.h"

namespace briskal {
namespace {

constexpr std::string_view kButtonPicture = "Images/bt_blue_s";
constexpr Vec2 kDialogButtonSize{220, 60};
constexpr Vec2 kDialogCaptionBox{200, 100};
constexpr std::int32_t kDialogCaptionSize = 35;
constexpr float kDialogButtonRowY = -120;

constexpr Vec3 kBodyAt{0, 5, 0};
constexpr Vec3 kBodyBesideIconAt{0, -30, 0};
constexpr Vec3 kIconAt{0, 30, 0};
constexpr Vec2 kIconSize{100, 100};

// The review prompt may follow a close of the free-credits screen or the
// settings panel for a player with more spins than this, with a chance of
// R(0, 100) <= kCloseReviewChanceLimit (10 %).
constexpr std::int64_t kCloseReviewMinSpins = 50;
constexpr std::int32_t kCloseReviewChanceLimit = 9;

struct DialogFrame {
  GameObject& bg;
  GameObject& popup;
  GameObject& body;
};

// The dimmer, the panel, the title and the body that both dialogs start with.
DialogFrame MakeDialogFrame(Game& game, std::string_view title, std::string_view body) {
  GameObject& bg = CreateDimmer(game.widgets(), "BG", *game.bannerView, {game.W_WIDTH, game.W_HEIGHT});
  GameObject& popup = CreatePopup(game.widgets(), bg, Vec2{540, 360});
  GameObject& titleLabel = game.CreateLabel("Title", Game::COMMON_FONT, title, 40, kTitleYellow,
                                            Vec2{540, 100}, TextAnchor::kMiddleCenter, 1);
  Place(titleLabel, popup, {0, 120, 0});
  GameObject& bodyLabel = game.CreateLabel("Body", Game::COMMON_FONT, body, 35, Game::COLOR_IVORY,
                                           Vec2{420, 200}, TextAnchor::kMiddleCenter, 1);
  Place(bodyLabel, popup, kBodyAt);
  return {bg, popup, bodyLabel};
}

// A dialog button whose caption child bears its name.
GameObject& AddDialogButton(Game& game, GameObject& popup, std::string_view name, float x,
                            std::string_view caption, Color captionColor, bool outlined,
                            std::function<void()> action) {
  GameObject& button =
      game.CreateButton(name, kButtonPicture, kDialogButtonSize, std::move(action), "", "");
  Place(button, popup, {x, kDialogButtonRowY, 0});
  GameObject& label =
      game.CreateLabel(name, Game::COMMON_FONT, caption, kDialogCaptionSize, captionColor,
                       kDialogCaptionBox, TextAnchor::kMiddleCenter, 1);
  if (outlined) label.AddComponent<Outline>().effectColor = kBlack;
  Place(label, button, {0, 0, 0});
  return button;
}

}  // namespace

void Game::ShowConfirm(std::string_view title, std::string_view body, std::string_view cancel,
                       std::string_view confirm, std::function<void()> callback_confirm) {
  const DialogFrame frame = MakeDialogFrame(*this, title, body);
  GameObject& bg = frame.bg;
  AddDialogButton(*this, frame.popup, "Cancel", -120, cancel, kBlack, false, [this, &bg] {
    PlaySound(buttonSound, 1, 0);
    CloseWindow(bg);
  }).AddComponent<CancelButton>();
  AddDialogButton(*this, frame.popup, "Ok", 120, confirm, kBlack, false,
                  [this, &bg, callback = std::move(callback_confirm)] {
                    PlaySound(buttonSound, 1, 0);
                    if (callback) callback();
                    CloseWindow(bg);
                  });
}

void Game::ShowAlert(std::string_view title, std::string_view body, std::string_view confirm,
                     std::function<void()> callback, std::string_view icon) {
  const DialogFrame frame = MakeDialogFrame(*this, title, body);
  if (!icon.empty()) {
    frame.body.localPosition = kBodyBesideIconAt;
    GameObject& picture = CreateImage("Icon", icon, kIconSize, ImageType::kSimple);
    Place(picture, frame.popup, kIconAt);
  }
  GameObject& bg = frame.bg;
  // The alert's one answer is also the way out of it.
  AddDialogButton(*this, frame.popup, "Ok", 0, confirm, kWhite, true,
                  [this, &bg, callback = std::move(callback)] {
                    PlaySound(buttonSound, 1, 0);
                    if (callback) callback();
                    CloseWindow(bg);
                  })
      .AddComponent<CancelButton>();
}

void Game::ShowReviewAlert(bool show) {
  if (!show) return;
  ShowConfirm("Enjoying Briskal Slots?",
              "Please rate us or leave us a review!!\n"
              "<size=50><color=#ff9900>\u2605\u2605\u2605\u2605\u2605</color></size>",
              "Later", "Rate Now", [this] {
                // Once chosen, no caller asks again, in this run or the next.
                isReview = true;
                prefs.SetString(SavedKey::isReview, kTrueText);
                OnReview();
              });
}

bool Game::ReviewChanceOnClose() {
  if (isReview) return false;
  return services.random.R(0, 100) <= kCloseReviewChanceLimit && _spinCount > kCloseReviewMinSpins;
}

}  // namespace briskal
