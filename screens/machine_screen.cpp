// The machine screen: the cabinet, three reels with their covers, the
// payline, the bet, winnings and credit boxes and the button row. Built once
// at start-up from the loaded state; the spin cycle and the bonus clocks then
// change it only through the references kept in Game.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/game.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/outline.h"
#include "engine/ui/text.h"
#include "engine/ui/view_fill.h"
#include "reels/effect.h"
#include "reels/picture_maker.h"
#include "reels/reel.h"
#include "screens/machine_fit.h"
#include "screens/pays_screen.h"
#include "ui/blink.h"
#include "ui/display_format.h"
#include "ui/lit_digits.h"
#include "ui/number.h"
#include "ui/palette.h"
#include "ui/place.h"
#include "ui/widget_defaults.h"
#include "ui/widget_factory.h"

namespace briskal {
namespace {

// The unlit segments of the number boxes.
constexpr Color kGhostDigits{0.39215687f, 0.3529412f, 0.3529412f, 0.5f};

constexpr std::int32_t kBoxCaptionSize = 25;
constexpr Vec2 kBoxCaptionBox{200, 100};
// The digits sit a little above the box's centre, the caption above the box.
constexpr Vec3 kDigitsAt{0, 5, 0};
constexpr Vec3 kBoxCaptionAt{0, 40, 0};

// The reels, their covers and the payline share one row of the cabinet.
constexpr float kReelRowY = -90;
constexpr float kReelSpacing = 200;
constexpr Vec2 kReelRect{200, 200};
constexpr float kBoxRowY = -295;
constexpr float kButtonRowY = -400;
// The settings and pays buttons keep this far from the top corners of the visible canvas.
constexpr float kCornerInset = 40;

// The figure on the cabinet's jackpot plate, in the warm gold of its lettering.
constexpr Vec3 kJackpotAt{0, 110, 0};
constexpr Vec2 kJackpotBox{300, 40};
constexpr std::int32_t kJackpotSize = 28;
constexpr Color kJackpotFace{1, 0.84f, 0.25f, 1};
constexpr Color kJackpotOutline{0.35f, 0.04f, 0, 1};

// A corner button's place in the cabinet, 40 units in from the corner of the
// visible canvas on the `side` (-1 left, 1 right) however the cabinet stands.
[[nodiscard]] Vec3 CornerAt(float side, Vec2 canvas, MachineFit fit) noexcept {
  return {side * (canvas.x / 2 - kCornerInset) / fit.scale,
          (canvas.y / 2 - kCornerInset - fit.y) / fit.scale, 0};
}

[[nodiscard]] float ReelX(std::size_t i) noexcept {
  return kReelSpacing * static_cast<float>(i) - kReelSpacing;
}

// One box of the machine: the frame, the ghost "8"s of every segment, the lit
// digits over them and the caption above.
struct NumberBox {
  std::string_view frame;
  Vec2 frameSize;
  float x;
  std::string_view shadow;
  std::string_view ghost;
  std::string_view number;
  Vec2 digitBox;
  TextAnchor digitAnchor;
  std::string_view label;
  std::string_view caption;
};

constexpr NumberBox kBetBox{.frame = "Bet",
                            .frameSize = {74, 55},
                            .x = 240,
                            .shadow = "Bet Shadow",
                            .ghost = "8",
                            .number = "Bet Number",
                            .digitBox = {40, 100},
                            .digitAnchor = TextAnchor::kMiddleCenter,
                            .label = "Bet Label",
                            .caption = "BET"};
constexpr NumberBox kWinBox{.frame = "Win",
                            .frameSize = {151, 55},
                            .x = 90,
                            .shadow = "Win Shadow",
                            .ghost = "8,888",
                            .number = "Win Number",
                            .digitBox = {100, 100},
                            .digitAnchor = TextAnchor::kMiddleRight,
                            .label = "Win Label",
                            .caption = "WINNINGS"};
constexpr NumberBox kCreditBox{.frame = "Credits",
                               .frameSize = {253, 55},
                               .x = -150,
                               .shadow = "Credit Shadow",
                               .ghost = "888,888,888",
                               .number = "Credit Number",
                               .digitBox = {210, 100},
                               .digitAnchor = TextAnchor::kMiddleRight,
                               .label = "Credit Label",
                               .caption = "CREDITS"};

}  // namespace

void Game::InitGameView() {
  const auto numberBox = [this](GameObject& machine, const NumberBox& box,
                                std::string_view digitsText) -> GameObject& {
    GameObject& frame =
        CreateImage(box.frame, "Images/number_bg", box.frameSize, ImageType::kSliced);
    Place(frame, machine, {box.x, kBoxRowY, 0});
    // Aligned as the lit digits are, so that the two stay on each other at any size.
    GameObject& shadow = CreateLabel(box.shadow, NUMBER_FONT, box.ghost, kLitDigitSize,
                                     kGhostDigits, box.digitBox, box.digitAnchor, 1);
    Place(shadow, frame, kDigitsAt);
    GameObject& digits =
        CreateLitDigits(widgets(), box.number, digitsText, box.digitBox, box.digitAnchor);
    Place(digits, frame, kDigitsAt);
    // A number longer than the box's ghost shrinks with it rather than spilling out.
    Text& lit = *digits.GetComponent<Text>();
    FitLitDigits(lit);
    FitLitDigits(*shadow.GetComponent<Text>());
    shadow.AddComponent<GhostDigits>(lit, std::string(box.ghost));
    GameObject& caption = CreateLabel(box.label, COMMON_FONT, box.caption, kBoxCaptionSize, kWhite,
                                      kBoxCaptionBox, TextAnchor::kMiddleCenter, 1);
    Place(caption, frame, kBoxCaptionAt);
    return digits;
  };

  // The tiled pattern over the whole visible canvas, and over the margins of a
  // window of another shape; the cabinet on it keeps its place and scale.
  GameObject& bg = CreateImage("BG", "Images/pattern", Vec2{W_WIDTH, W_HEIGHT}, ImageType::kTiled);
  bg.AddComponent<ViewFill>();
  Place(bg, *gameView, {0, 0, 0});
  GameObject& machine = CreateImage("Machine", "Images/bg", kNativeSize, ImageType::kSimple);
  Place(machine, bg, {0, 0, 0});

  // Follows the corner of the visible canvas, not the design area.
  GameObject& setting = CreateButton(
      "Setting", "Images/bt_setting", kNativeSize, [this] { ShowInfo(); }, "", "");
  Place(setting, machine, CornerAt(1, {W_WIDTH, W_HEIGHT}, {}));
  // Its mirror in the top-left corner opens the pays screen.
  const PaysScreen paysScreen(widgets(), *gameView, {W_WIDTH, W_HEIGHT},
                              [this] { PlaySound(buttonSound, 1, 0); });
  const auto openPays = [this, paysScreen] { paysScreen.Open(_bet); };
  GameObject& pays = CreateButton("Pays", "Images/bt_help", kNativeSize, openPays, "", "");
  Place(pays, machine, CornerAt(-1, {W_WIDTH, W_HEIGHT}, {}));

  // Each reel runs inside a panel that clips its cells to the window.
  for (std::size_t i = 0; i < reels.size(); ++i) {
    GameObject& panel = CreateImage("Panel", "Images/reel", kNativeSize, ImageType::kSimple);
    panel.AddComponent<Mask>().showMaskGraphic = true;
    Place(panel, machine, {ReelX(i), kReelRowY, 0});

    GameObject& strip = scene().CreateObject("Reel_" + std::to_string(i));
    strip.size = kReelRect;
    Place(strip, panel, {0, 0, 0});
    Reel& r = strip.AddComponent<Reel>(WidgetFactoryPictures(widgets()));
    reels[i] = &r;
    r.InitReel(static_cast<std::int32_t>(i), reel[i], reel_index[i]);
    r.SetCallback([this](std::int32_t gap, std::int32_t tag) { OnReelBroke(gap, tag); },
                  [this](std::int32_t tag) { OnReelStopped(tag); },
                  [this](std::int32_t tag) { OnReelAdjusted(tag); });
  }

  // The covers come after all three panels so they draw over every reel.
  for (std::size_t i = 0; i < reels_effect.size(); ++i) {
    GameObject& cover = CreateImage("ReelCover_" + std::to_string(i), "Images/reel_cover",
                                    kNativeSize, ImageType::kSimple);
    Place(cover, machine, {ReelX(i), kReelRowY, 0});
    reels_effect[i] = &cover.AddComponent<Effect>(WidgetFactoryPictures(widgets()));
  }

  // The payline over the middle row.
  paylineImages.clear();
  GameObject& line = CreateImage("Line", "Images/line_0", kNativeSize, ImageType::kSimple);
  Place(line, machine, {0, kReelRowY, 0});
  paylineImages.push_back(line.GetComponent<Image>());

  // The jackpot plate of the cabinet: the largest win of the bet.
  GameObject& jackpot = CreateLabel("Jackpot", COMMON_FONT, "", kJackpotSize, kJackpotFace,
                                    kJackpotBox, TextAnchor::kMiddleCenter, 1);
  jackpot.AddComponent<Outline>().effectColor = kJackpotOutline;
  Place(jackpot, machine, kJackpotAt);
  jackpotPlate.Attach(*jackpot.GetComponent<Text>(), _bet);

  // The three number boxes, right to left; each returns its lit digits.
  betNumber = numberBox(machine, kBetBox, std::to_string(_bet)).GetComponent<Text>();
  winNumber = numberBox(machine, kWinBox, FormatN0(_win)).GetComponent<Text>();
  // Shown at once: a saved balance never counts up at start-up.
  creditNumber = &ShowBalanceOn(numberBox(machine, kCreditBox, ""), _credit,
                                [this](float volume) { PlaySound(creditSound, volume, 0); });

  struct RowButton {
    std::string_view name;
    std::string_view picture;
    std::string_view pressed;
    std::function<void()> click;
    float x;
  };
  const RowButton row[] = {
      {"Spin", "Images/bt_spin", "Images/bt_spin_on", [this] { autospin_.OnSpinPressed(); }, 220},
      {"BetMax", "Images/bt_betmax", "Images/bt_betmax_on", [this] { OnMaxBet(); }, 100},
      {"BetOne", "Images/bt_betone", "Images/bt_betone_on", [this] { OnBetOne(); }, -10},
      {"Leaderboard", "Images/bt_leader", "Images/bt_leader_on", [this] { OnLeaderBoard(); }, -120},
      {"Free Credits", "Images/bt_free", "Images/bt_free_on", [this] { OnFreeCredits(); }, -230},
  };
  GameObject* freeCredits = nullptr;
  for (const RowButton& b : row) {
    GameObject& button = CreateButton(
        b.name, b.picture, kNativeSize, b.click, b.pressed,
        "");
    Place(button, machine, {b.x, kButtonRowY, 0});
    if (b.name == "Free Credits") freeCredits = &button;
    if (b.name == "Spin") spinButton = button.GetComponent<Button>();
  }
  spinButton->SetLongPress(AUTOSPIN_HOLD, [this] { autospin_.OnSpinHeld(); });

  // The glow follows the bonuses that can be collected, from the first frame.
  freeCreditBlink = &freeCredits->AddComponent<Blink>(services.resources);
  freeCreditBlink->startBlink("Images/bt_free_fire");
  ShowFreeGlow();
}

void Game::FitMachineAboveBanner() {
  GameObject* bg = gameView ? gameView->FindChild("BG") : nullptr;
  GameObject* machine = bg ? bg->FindChild("Machine") : nullptr;
  if (!machine) return;
  const MachineFit fit = FitMachineAbove(W_HEIGHT, BANNER_HEIGHT);
  machine->localPosition = {0, fit.y, 0};
  machine->localScale = {fit.scale, fit.scale, 1};
  // The corner buttons keep to the canvas's corners, at their own size.
  const auto corner = [&](std::string_view name, float side) {
    if (GameObject* button = machine->FindChild(name)) {
      button->localPosition = CornerAt(side, {W_WIDTH, W_HEIGHT}, fit);
      button->localScale = {1 / fit.scale, 1 / fit.scale, 1};
    }
  };
  corner("Setting", 1);
  corner("Pays", -1);
}

}  // namespace briskal
