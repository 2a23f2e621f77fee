// The settings panel over the machine screen: the sound switch and the four
// game-service and store buttons. It closes in two stages: the panel at once,
// then, after the interstitial, the dimmer with its "Loading..." beneath.

#include <string>

#include "core/game.h"
#include "core/saved_state.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/text.h"
#include "platform/audio_source.h"
#include "platform/resources.h"
#include "ui/palette.h"
#include "ui/place.h"
#include "ui/widget_defaults.h"
#include "ui/widget_factory.h"
#include "ui/window_frame.h"

namespace briskal {
namespace {

// Shared by the sound switch and the four service buttons, so that they line up.
constexpr Vec2 kPanelButtonSize{340, 60};
// Larger than the button beneath, which is harmless to touches because labels made by the factory
// are not raycast targets.
constexpr Vec2 kPanelCaptionBox{400, 100};
constexpr std::int32_t kPanelCaptionSize = 35;
// Leaves 20 units free on either side of the 540 wide panel.
constexpr Vec2 kPanelDescriptionBox{500, 100};
constexpr std::int32_t kPanelDescriptionSize = 30;

// The sound switch's looks, on and off.
struct SoundLook {
  std::string_view button;
  std::string_view icon;
  std::string_view label;
};
constexpr SoundLook kSoundOn{"Images/bt_green_s", "Images/icon_sound", "SOUND ON"};
constexpr SoundLook kSoundOff{"Images/bt_gray", "Images/icon_mute", "SOUND OFF"};

// Returns a reference to one of the two constants above, so a caller may keep it.
[[nodiscard]] constexpr const SoundLook& LookOf(bool on) noexcept {
  return on ? kSoundOn : kSoundOff;
}

// Returns the label because the sound switch rewrites its text later; the service buttons ignore
// the result.
GameObject& AddCaption(Game& game, GameObject& parent, std::string_view name,
                       std::string_view caption, Vec3 at) {
  GameObject& label = game.CreateLabel(name, Game::COMMON_FONT, caption, kPanelCaptionSize, kWhite,
                                       kPanelCaptionBox, TextAnchor::kMiddleCenter, 1);
  label.AddComponent<Outline>().effectColor = kBlack;
  Place(label, parent, at);
  return label;
}

void AddDescription(Game& game, GameObject& popup, std::string_view name, std::string_view text,
                    float y) {
  GameObject& label =
      game.CreateLabel(name, Game::COMMON_FONT, text, kPanelDescriptionSize, Game::COLOR_IVORY,
                       kPanelDescriptionBox, TextAnchor::kMiddleCenter, 1);
  Place(label, popup, {0, y, 0});
}

// The action is a pointer to a Game method, called on the captured game at each click. The game is
// held by reference and must outlive the button.
void AddServiceButton(Game& game, GameObject& popup, std::string_view name,
                      std::string_view picture, float y, std::string_view caption,
                      void (Game::*action)()) {
  GameObject& button = game.CreateButton(
      name, picture, kPanelButtonSize, [&game, action] { (game.*action)(); }, "", "");
  Place(button, popup, {0, y, 0});
  AddCaption(game, button, name, caption, {0, 0, 0});
}

}  // namespace

void Game::ShowInfo() {
  GameObject& bg = CreateDimmer(widgets(), "BG", *gameView, {W_WIDTH, W_HEIGHT});
  // Beneath the panel: it shows only once the panel has gone and the
  // interstitial is still on its way.
  CreateLoadingLabel(widgets(), bg);
  GameObject& popup = CreatePopup(widgets(), bg, Vec2{540, 800});

  CreateCloseButton(widgets(), popup, {260, 390, 0}, [this, &bg, &popup] {
    PlaySound(buttonSound, 1, 0);
    CloseWindow(popup);
    ShowInterstitial(WhileAlive([this, &bg] {
      scene().Destroy(bg);
      ShowReviewAlert(ReviewChanceOnClose());
    }));
  });

  const SoundLook& look = LookOf(isSound);
  GameObject& sound = CreateButton("Sound", look.button, kPanelButtonSize, {}, "", "");
  Place(sound, popup, {0, 310, 0});
  GameObject& icon = CreateImage("Sound Icon", look.icon, kNativeSize, ImageType::kSimple);
  icon.AddComponent<Outline>().effectColor = kBlack;
  Place(icon, sound, {-120, 3, 0});
  GameObject& label = AddCaption(*this, sound, "Sound Label", look.label, {10, 0, 0});
  sound.GetComponent<Button>()->AddOnClick([this, button = sound.GetComponent<Image>(),
                                            text = label.GetComponent<Text>(),
                                            picture = icon.GetComponent<Image>()] {
    SetSound(!isSound);
    const SoundLook& now = LookOf(isSound);
    button->sprite = services.resources.LoadSprite(now.button);
    text->text = now.label;
    picture->sprite = services.resources.LoadSprite(now.icon);
    // Only switching on is heard.
    PlaySound(buttonSound, 1, 0);
  });

  AddDescription(*this, popup, "Achievements Desc", "Check your Achievements!", 230);
  AddServiceButton(*this, popup, "Achievements", "Images/bt_blue_s", 170, "ACHIEVEMENTS",
                   &Game::OnAchievement);
  AddDescription(*this, popup, "Leaderboard Desc", "Check your Total Wins and Rank!", 100);
  AddServiceButton(*this, popup, "Leaderboard", "Images/bt_blue_s", 40, "LEADERBOARD",
                   &Game::OnLeaderBoard);
  AddDescription(*this, popup, "Review Desc",
                 "Enjoying BRISKAL SLOTS?\nPlease rate and leave a feedback!", -60);
  for (const float x : {100.0f, 50.0f, 0.0f, -50.0f, -100.0f}) {
    GameObject& star = CreateImage("Star", "Images/star", kNativeSize, ImageType::kSimple);
    Place(star, popup, {x, -120, 0});
  }
  AddServiceButton(*this, popup, "Review", "Images/bt_green_s", -180, "RATE NOW", &Game::OnReview);
  AddDescription(*this, popup, "More Games Desc", "Enjoy more exciting games!", -250);
  AddServiceButton(*this, popup, "More Games", "Images/bt_green_s", -310, "MORE GAMES",
                   &Game::OnCompany);
}

// Updates the running flag and the stored preference together, so the two agree after each switch.
void Game::SetSound(bool on) {
  isSound = on;
  prefs.SetString(SavedKey::isSound, BoolText(on));
  // The spin cycle never starts the loop mid-spin, so switching on stays quiet
  // until the next spin.
  if (!on) reelSource->Stop();
}

}  // namespace briskal
