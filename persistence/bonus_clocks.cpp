// The rules of the three free bonuses. Each is counting down to its next
// time or ready; only the next times and the balance are saved, and every
// start derives the states again from them. Availability follows the device's
// UTC clock alone.

#include "persistence/bonus_clocks.h"

#include "core/saturating.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "persistence/date_time_text.h"
#include "services/rewarded_ads_button.h"
#include "ui/blink.h"
#include "ui/display_format.h"
#include "ui/number.h"
#include "ui/timer.h"

namespace briskal {
namespace {

constexpr float kCreditSoundDelay = 0.1f;

[[nodiscard]] Timer& CountdownOf(Game& game, const BonusClock& bonus) {
  return *(game.*bonus.countdown)->gameObject().GetComponent<Timer>();
}

}  // namespace

void Game::StartBonusClock(const BonusClock& bonus) {
  Text* countdown = this->*bonus.countdown;
  Timer& timer = countdown->gameObject().AddComponent<Timer>(services.clock);
  timer.SetTimer(
      this->*bonus.next, countdown, [this, onReady = bonus.onReady] { (this->*onReady)(); },
      std::string(bonus.prefix), std::string(bonus.format));
  // The countdown's own reading of the clock decides: a next time that passes
  // between two readings must not leave the bonus counting on a countdown that
  // has already run out and will never fire again.
  ShowBonusState(bonus, timer.status() == -1);
}

void Game::ShowBonusState(const BonusClock& bonus, bool ready) {
  this->*bonus.ready = ready;
  // A hidden label keeps its countdown running underneath.
  (this->*bonus.countdown)->SetEnabled(!ready);
  (this->*bonus.offer)->SetEnabled(ready);
  (this->*bonus.button)->SetInteractable(ready);
}

void Game::OnHourlyReady() {
  ShowBonusState(kHourlyBonus, true);
  ShowFreeGlow();
}

void Game::OnDailyReady() {
  ShowBonusState(kDailyBonus, true);
  ShowFreeGlow();
}

void Game::OnAdReady() {
  ShowBonusState(kVideoBonus, true);
  ShowFreeGlow();
}

void Game::GetHourly() {
  PlaySound(buttonSound, 1, 0);
  if (isHourly) CollectBonus(kHourlyBonus);
}

void Game::GetDaily() {
  PlaySound(buttonSound, 1, 0);
  if (isDaily) CollectBonus(kDailyBonus);
}

// The alert's button has already clicked, and the alert is the only way here.
void Game::GetAdReward() {
  CollectBonus(kVideoBonus);
}

void Game::CollectBonus(const BonusClock& bonus) {
  PlaySound(creditSound, 1, kCreditSoundDelay);
  // Counted from the moment of collection, however long the bonus waited.
  UtcTime& next = this->*bonus.next;
  next = services.clock.UtcNow() + bonus.delay;
  _credit = SaturatingAdd(_credit, bonus.credits);
  {
    // Together: a run killed in between must neither pay the bonus without
    // starting its countdown nor start the countdown unpaid.
    const auto together = prefs.Together();
    prefs.SetString(bonus.key, FormatDateTime(next));
    prefs.SetLong(SavedKey::Credit, _credit);
  }

  ShowCreditAtOnce();
  if (bonus.countsUp)
    creditNumber_free->SetNumberWithAnimation(_credit, {});
  else
    creditNumber_free->SetNumber(_credit);

  ShowBonusState(bonus, false);
  CountdownOf(*this, bonus).Reset(next);
  ShowFreeGlow();
}

void Game::OnRewardAdFinished(bool complete) {
  // Any show, watched or not, spares the player the interstitial on closing.
  isAdWatched = true;
  if (!complete) return;
  ShowAlert(
      "CREDITS<i>!</i>", FormatWith("You've earned {0} credits.", AD_REWARD), "COLLECT",
      [this] { GetAdReward(); }, "Images/icon_cherry");
}

void Game::OnNoRewardAd() {
  ShowAlert("NO VIDEO", "No video is available right now. Please try again later.", "OK", {}, "");
}

void Game::ShowFreeGlow() {
  if (!freeCreditBlink) return;
  const RewardedAdsButton* rewarded =
      rewardAdButton ? rewardAdButton->gameObject().GetComponent<RewardedAdsButton>() : nullptr;
  const bool video = isAdTimed && rewarded && rewarded->IsLoaded();
  if (isHourly || isDaily || video)
    freeCreditBlink->ResumeBlick();
  else
    freeCreditBlink->PauseBlink();
}

}  // namespace briskal
