// The spin cycle: from a press of the spin or bet-max button until the win is
// paid and the machine takes the next spin. The outcome is fixed at the press;
// the reels only act it out, stopping left to right.

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/game.h"
#include "core/quick_stop.h"
#include "core/reel_timing.h"
#include "core/saturating.h"
#include "core/saved_state.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform/audio_source.h"
#include "reels/effect.h"
#include "reels/reel.h"
#include "ui/animating.h"
#include "ui/display_format.h"
#include "ui/number.h"

namespace briskal {
namespace {

// Seconds one cell takes to pass the payline at top speed: the unit of every brake delay.
constexpr float kCellTime = Reel::ITEM_TIME;

// The pause between two reels' starts.
constexpr float kReelStartGap = 0.2f;

// The settle pause of each reel between the last stop and the result.
constexpr float kSettleTime = 0.1f;
constexpr float kLineEffectPeriod = 0.5f;
constexpr float kBannerLife = 2.0f;
// The banner fades over the last part of its life rather than vanish.
constexpr float kBannerFade = 0.5f;

constexpr float kWinVolume = 0.3f;

constexpr std::string_view kCoverFlash = "Images/reel_cover_on";

// The Spin key's faces: its own; while a win counts up the one that says a
// press takes the rest of the count; while autospin runs the one that says so.
constexpr std::string_view kSpinFace = "Images/bt_spin";
constexpr std::string_view kSpinPressed = "Images/bt_spin_on";
constexpr std::string_view kFinishFace = "Images/bt_spin_skip";
constexpr std::string_view kFinishPressed = "Images/bt_spin_skip_on";
constexpr std::string_view kAutoFace = "Images/bt_spin_auto";
constexpr std::string_view kAutoPressed = "Images/bt_spin_auto_on";

// The review prompt may follow a win of a player with more spins than this, with
// a chance of R(0, 100) <= kSpinReviewChanceLimit (3 %).
constexpr std::int64_t kSpinReviewMinSpins = 30;
constexpr std::int32_t kSpinReviewChanceLimit = 2;

// The banner picture of a line's win type, none for the small wins.
[[nodiscard]] std::optional<std::string_view> BannerFor(std::int32_t winType) noexcept {
  switch (winType) {
    case WIN_TYPE_SUPER_TRIPLE:
      return "Images/txt_super";
    case WIN_TYPE_BRISKAL:
      return "Images/txt_briskal";
    case WIN_TYPE_TRIPLE_RED_7:
    case WIN_TYPE_TRIPLE_PURPLE_7:
    case WIN_TYPE_MIXED_7:
      return "Images/txt_triple";
    case WIN_TYPE_TRIPLE_3BAR:
    case WIN_TYPE_TRIPLE_2BAR:
    case WIN_TYPE_TRIPLE_1BAR:
    case WIN_TYPE_TRIPLE_8:
      return "Images/txt_awesome";
    default:
      return std::nullopt;
  }
}

}  // namespace

void Game::StartSpin() {
  // A press while the win counts up takes the rest of the count and is then
  // a press on an idle machine; one while the reels run hurries them.
  FinishCountUp();
  if (isSpinning) {
    QuickStop(reels, reel_status);
    return;
  }
  PlaySound(buttonSound, 1, 0);
  if (_credit < 1 || _credit < _bet) {
    if (!isFreeView) OnFreeCredits();
    return;
  }
  isSpinning = true;
  _credit -= _bet;
  // Spins completed before this one; a count past the 32-bit range reads as 0.
  _spinCount = prefs.GetInt(SavedKey::SpinCount, 0);

  _win = 0;
  creditNumber->SetNumber(_credit);
  winNumber->text = FormatN0(_win);

  Random& random = services.random;
  const bool lucky = DecideLuckySpin(random, _spinCount, _credit, _bet, _luckyTimer);
  reel_index = ChooseStopPositions(random, StopThreshold(lucky));
  reel_item = WindowSymbols(reel, reel_index);
  payline_win = {};
  GetWin(reel_item, paylines, PAYLINES, _bet, win_type, payline_win, _win);

  SpinReels();
}

void Game::OnMaxBet() {
  FinishCountUp();
  if (isSpinning) return;
  PlaySound(buttonSound, 1, 0);
  if (_credit >= 1) {
    _bet = static_cast<std::int32_t>(std::min<std::int64_t>(_credit, MAXBET));
    betNumber->text = std::to_string(_bet);
    jackpotPlate.Show(_bet);
    StartSpin();
  } else if (!isFreeView) {
    OnFreeCredits();
  }
}

void Game::OnBetOne() {
  if (isSpinning) return;
  PlaySound(buttonSound, 1, 0);
  _bet = _bet % MAXBET + 1;
  betNumber->text = std::to_string(_bet);
  jackpotPlate.Show(_bet);
}

void Game::SpinReels() {
  Random& random = services.random;
  if (isSound) {
    // The loop is drawn even when the scene was given fewer clips, so the
    // sequence of draws stays that of a complete set.
    const auto choice = static_cast<std::size_t>(ChooseReelLoop(random));
    if (choice < reelSound.size()) reelSource->clip = reelSound[choice];
    reelSource->Play();
  }
  for (std::size_t i = 0; i < reels.size(); ++i) {
    reels[i]->SpinReel(kReelStartGap * static_cast<float>(i));
    reel_status[i] = 1;
  }
  const std::int32_t cells = FirstBrakeCells(random);
  reels[0]->StopReel(static_cast<float>(cells) * kCellTime, reel_index[0]);
}

void Game::OnReelBroke(std::int32_t gap, std::int32_t tag) {
  if (tag < 0 || tag >= REEL_COUNT - 1) return;
  // Only the right reel, braking after the middle one, can keep the player waiting.
  const std::int32_t cells =
      NextBrakeCells(services.random, tag == 1 && Suspense(reel_item, paylines[0]));
  const auto next = static_cast<std::size_t>(tag + 1);
  reels[next]->StopReel(static_cast<float>(gap + cells) * kCellTime, reel_index[next]);
}

void Game::OnReelStopped(std::int32_t tag) {
  PlaySound(stopSound, 1, 0);
  if (tag < 0 || tag >= REEL_COUNT) return;
  reel_status[static_cast<std::size_t>(tag)] = 0;
  if (std::find(reel_status.begin(), reel_status.end(), 1) != reel_status.end()) return;
  // The loop stops with the last reel whatever the sound switch says now: the
  // switch may have been turned off while the loop played, and a loop left
  // running would never be stopped by a later spin.
  reelSource->Stop();
  StartRoutine(AdjustReel(0));
}

Routine Game::AdjustReel(std::int32_t tag) {
  if (tag >= REEL_COUNT) {
    StopSpin();
    co_return;
  }
  const auto reelNumber = static_cast<std::size_t>(tag);
  if (reel_adjust[reelNumber] == 0) {
    co_await Wait(kSettleTime);
    StartRoutine(AdjustReel(tag + 1));
    co_return;
  }
  PlaySound(adjustSound, 1, 0);
  reels[reelNumber]->StartAdjust(reel_adjust[reelNumber]);
}

void Game::OnReelAdjusted(std::int32_t tag) {
  StartRoutine(AdjustReel(tag + 1));
}

void Game::StopSpin() {
  if (_win > 0) PlaySound(winSound, kWinVolume, 0);
  UpdateResult();
  if (_win <= 0) {
    isSpinning = false;
    return;
  }
  isRunLineEffect = true;
  StartRoutine(RunLineEffect(0));

  if (_win / _bet >= BIG_WIN_FACTOR)
    for (Effect* cover : reels_effect) cover->RunEffect(std::string(kCoverFlash));

  const std::int32_t best = *std::min_element(win_type.begin(), win_type.end());
  const auto banner = BannerFor(best);
  if (!banner) return;
  GameObject& text =
      CreateImage("Result Text", std::string(*banner), Vec2{0, 0}, ImageType::kSimple);
  text.SetParent(gameView);
  text.localPosition = {0, 0, 0};
  text.AddComponent<Animating>()
      .Popup(0, 1, 1.2f)
      .FadeOut(kBannerFade, "Image", kBannerLife - kBannerFade);
  scene().Destroy(text, kBannerLife);
}

void Game::UpdateResult() {
  _credit = SaturatingAdd(_credit, _win);
  winNumber->text = FormatN0(_win);
  creditNumber->SetNumberWithAnimation(_credit, [this] { OnCountUpDone(); });
  ShowSpinFace();

  const std::int64_t total = SaturatingAdd(LoadLong(SavedKey::WinAll, 0), _win);
  const std::int64_t spins = prefs.GetLong(SavedKey::SpinCount, 0);

  // One group: a run killed at any moment keeps the balance, the count and
  // the total of the same spin.
  {
    const auto together = prefs.Together();
    prefs.SetLong(SavedKey::Credit, _credit);
    prefs.SetLong(SavedKey::SpinCount, SaturatingAdd(spins, 1));
    prefs.SetLong(SavedKey::WinAll, total);
    prefs.SetInt(SavedKey::Bet, _bet);
    StopPositions shown{};
    for (std::size_t i = 0; i < shown.size(); ++i) shown[i] = reel_index[i] - reel_adjust[i];
    prefs.SetString(SavedKey::Reel, ReelPositionsText(shown));
  }

  if (_win < 1) return;
  // Reports are fire and forget: a player who is not signed in simply gets nothing.
  for (const std::int32_t type : win_type)
    if (type >= 1 && type <= static_cast<std::int32_t>(achievementID.size()))
      services.gameService.ReportProgress(achievementID[static_cast<std::size_t>(type - 1)], 100,
                                          [](bool) {});
  services.gameService.ReportScore(total, settings.gameServiceIds.leaderboard_total_wins,
                                   [](bool) {});
}

void Game::OnCountUpDone() {
  ShowSpinFace();
  if (!isSpinning) return;
  isSpinning = false;
  isRunLineEffect = false;
  // The chance is drawn only after a win, so losing spins leave the sequence alone.
  ShowReviewAlert(_win >= 1 && services.random.R(0, 100) <= kSpinReviewChanceLimit && !isReview &&
                  _spinCount > kSpinReviewMinSpins);
}

void Game::ShowCreditAtOnce() {
  const bool paying = creditNumber->isCounting();
  creditNumber->SetNumber(_credit);
  // Cut short, the count-up never runs its completion, and that completion is
  // what ends a paying spin and frees the machine.
  if (paying) OnCountUpDone();
}

void Game::FinishCountUp() {
  // Counting while spinning is the paying phase: the count of this spin's win.
  if (isSpinning && creditNumber->isCounting()) creditNumber->Finish();
}

void Game::ShowSpinFace() {
  if (!spinButton || !spinButton->targetGraphic) return;
  // Autospin first: while it runs, a press ends it rather than the count.
  const bool finishes = isSpinning && creditNumber->isCounting();
  const std::string_view face = autospin_.isAutoSpin() ? kAutoFace : finishes ? kFinishFace : kSpinFace;
  const std::string_view pressed = autospin_.isAutoSpin() ? kAutoPressed
                                   : finishes ? kFinishPressed
                                              : kSpinPressed;
  spinButton->targetGraphic->sprite = services.resources.LoadSprite(face);
  spinButton->pressedSprite = services.resources.LoadSprite(pressed);
}

Routine Game::RunLineEffect(std::int32_t payline) {
  if (!isRunLineEffect) co_return;
  const auto line = static_cast<std::size_t>(payline);
  for (std::size_t i = 0; i < reels.size(); ++i)
    if (payline_win[line][i] > 0) reels[i]->RunEffect(paylines[line][i] - 1);
  co_await Wait(kLineEffectPeriod);
  StartRoutine(RunLineEffect(0));
}

}  // namespace briskal
