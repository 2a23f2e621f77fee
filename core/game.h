#pragma once

// The one controller of the game. Its methods live in the files of the
// subsystems they belong to; each group below names its file. Add a method to
// the group of its file, or open a group for a new file.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/autospin.h"
#include "core/game_constants.h"
#include "core/game_services.h"
#include "core/game_settings.h"
#include "core/jackpot_plate.h"
#include "core/pay_rules.h"
#include "core/saved_state.h"
#include "core/spin_decision.h"
#include "engine/clock.h"
#include "engine/component.h"
#include "engine/geometry.h"
#include "engine/lifeline.h"
#include "engine/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "persistence/security_player_prefs.h"
#include "platform/audio.h"

namespace briskal {

class AudioSource;
class Blink;
struct BonusClock;
class Button;
class CacheDirectory;
class Effect;
class GameObject;
class GoogleMobileAdsScript;
class Image;
class Number;
class Reel;
class Text;
class VideoAdsScript;
class WidgetFactory;

// The clips the scene hands to the controller.
struct SoundClips {
  AudioClipPtr buttonSound;
  AudioClipPtr stopSound;
  AudioClipPtr winSound;
  AudioClipPtr adjustSound;
  AudioClipPtr creditSound;
  std::vector<AudioClipPtr> reelSound;  // the reel loops, at least four
};

// What the start scene wires into the controller before its creation hook.
struct SceneReferences {
  GoogleMobileAdsScript& adMob;
  VideoAdsScript& videoAds;
  SoundClips sounds;
};

// Its Lifeline lets the answers of services, which may come after the scene
// has ended, be wrapped with WhileAlive.
class Game final : public Component, public Lifeline, private AutospinMachine {
 public:
  // ---- Constants: core/game_constants.h, the ones read as the controller's ----
  static constexpr std::string_view PROJECT_NAME = ::briskal::PROJECT_NAME;
  static constexpr std::string_view PROJECT_VERSION = ::briskal::PROJECT_VERSION;
  static constexpr std::string_view COMMON_FONT = ::briskal::COMMON_FONT;
  static constexpr std::string_view NUMBER_FONT = ::briskal::NUMBER_FONT;
  static constexpr std::int32_t HOURLY_REWARD = ::briskal::HOURLY_REWARD;
  static constexpr std::int32_t DAILY_REWARD = ::briskal::DAILY_REWARD;
  static constexpr std::int32_t AD_REWARD = ::briskal::AD_REWARD;
  static constexpr Color COLOR_IVORY = ::briskal::COLOR_IVORY;
  static constexpr Color COLOR_FADE = ::briskal::COLOR_FADE;

  // Settings of the publisher's accounts, fixed at construction.
  const std::string APP_ID;
  const std::string APPLE_ID;
  const std::string CROSS_URL;
  const std::string REVIEW_URL_ANDROID;
  const std::string REVIEW_URL_IOS;
  const std::string DEVELOPER_URL_ANDROID;
  const std::string DEVELOPER_URL_IOS;

  Game(GameServices services, GameSettings settings, SceneReferences references);
  ~Game() override;

  // ---- The outside world --------------------------------------------------
  GameServices services;
  const GameSettings settings;
  SecurityPlayerPrefs prefs;  // the one road to the saved state

  // ---- Screen and layout --------------------------------------------------
  float S_WIDTH = 0;
  float S_HEIGHT = 0;
  float W_WIDTH = 0;
  float W_HEIGHT = 0;
  float BANNER_HEIGHT = 0;

  // ---- Audio --------------------------------------------------------------
  AudioClipPtr buttonSound;
  AudioClipPtr stopSound;
  AudioClipPtr winSound;
  AudioClipPtr adjustSound;
  AudioClipPtr creditSound;
  std::vector<AudioClipPtr> reelSound;
  AudioSource* audioSource = nullptr;
  AudioSource* reelSource = nullptr;

  // ---- Screen containers, found by name at start --------------------------
  GameObject* gameView = nullptr;
  GameObject* freeView = nullptr;
  GameObject* bannerView = nullptr;

  // ---- Flags --------------------------------------------------------------
  bool isSound = true;
  bool isReview = false;
  bool isSpinning = false;
  bool isFreeView = false;
  bool isAdWatched = false;
  bool isRunLineEffect = false;
  bool isHourly = false;
  bool isDaily = false;
  bool isAdTimed = false;
  bool isBanner = false;

  // ---- Game state ---------------------------------------------------------
  std::int64_t _credit = 0;
  std::int32_t _bet = 0;
  std::int32_t _win = 0;
  // One spin behind the store: StartSpin reloads it with the spins done
  // before this one, and UpdateResult adds this one to "SpinCount" only, so
  // from a result until the next press the store counts one more.
  std::int64_t _spinCount = 0;
  std::int32_t _luckyTimer = 0;

  // ---- Reels and paylines -------------------------------------------------
  ReelStrips reel{};
  Paylines paylines{};
  StopPositions reel_index{};
  ReelWindow reel_item{};
  std::array<std::int32_t, REEL_COUNT> reel_adjust{};
  WinTypes win_type{};
  PaylineWins payline_win{};
  std::array<std::int32_t, REEL_COUNT> reel_status{};

  // ---- Widgets, set by the screen builders --------------------------------
  Number* creditNumber = nullptr;
  Number* creditNumber_free = nullptr;
  Text* winNumber = nullptr;
  Text* betNumber = nullptr;
  Blink* freeCreditBlink = nullptr;
  Button* spinButton = nullptr;
  JackpotPlate jackpotPlate;  // core/jackpot_plate.h
  std::vector<Image*> paylineImages;
  std::array<Reel*, REEL_COUNT> reels{};
  std::array<Effect*, REEL_COUNT> reels_effect{};
  Text* hourlyBonusTimer = nullptr;
  Text* dailyBonusTimer = nullptr;
  Text* rewardAdTimer = nullptr;
  Text* hourlyBonusLabel = nullptr;
  Text* dailyBonusLabel = nullptr;
  Text* rewardAdReady = nullptr;
  Button* hourlyButton = nullptr;
  Button* dailyButton = nullptr;
  Button* rewardAdButton = nullptr;

  // ---- Bonus clocks, promotion and services -------------------------------
  UtcTime hourly{};
  UtcTime daily{};
  UtcTime ad{};
  std::int64_t ticks = 0;  // UTC in 100 ns ticks
  std::string bannerLink;
  std::array<std::string, 8> achievementID;  // entry k belongs to win type k + 1
  GoogleMobileAdsScript* _adMob;
  VideoAdsScript* _videoAds;

  // ---- Start-up and sound: core/game.cpp ----------------------------------
  // Plays an effect sound unless sound is off. With a delay the clip replaces
  // whatever `audioSource` was set to and plays at the player's own volume.
  void PlaySound(const AudioClipPtr& clip, float volumn, float delay);
  // The banner provider's report of the real banner height, in pixels.
  void OnBannerHeight(float pixels);
  // Completion of the silent sign-in at start.
  void OnSignIn(SignInStatus status);

  // ---- Notifications: persistence/notification_channel.cpp ---------------
  void RegisterNotificationChannel();

  // ---- Local notifications: persistence/send_notification.cpp ------------
  // On a calendar day, "YYYY-MM-DD", between 12:00 and 20:00 local time. A
  // date of year "xxxx" recurs: this year's, or next year's once its day of
  // the year has passed. A full date already past schedules nothing.
  void SendNotification(std::int32_t id, std::string_view fireDate, std::string_view title,
                        std::string_view text);
  // After a delay from now; none when the delay is not positive.
  void SendNotification(std::int32_t id, std::int64_t delaySecond, std::string_view title,
                        std::string_view text);

  // ---- Machine screen: screens/machine_screen.cpp -------------------------
  void InitGameView();
  // Stands the cabinet above the banner of `BANNER_HEIGHT` (screens/machine_fit.h).
  void FitMachineAboveBanner();

  // ---- Free-credits screen: screens/free_screen.cpp -----------------------
  // Builds the screen once, hidden, with the bonuses in the state their saved
  // times give them.
  void InitFreeView();
  // Opens the free-credits screen: the "Free Credits" button, or a spin the
  // balance cannot pay.
  void OnFreeCredits();
  // Hides the screen, behind an interstitial unless a rewarded video was just watched.
  void OnFreeViewClose();

  // ---- Bonus clocks: persistence/bonus_clocks.cpp -------------------------
  // Each bonus is counting down to its next time or ready; collecting pays
  // and starts the countdown again from now.
  void GetHourly();
  void GetDaily();
  // The reward alert's "COLLECT": pays the video bonus.
  void GetAdReward();
  void OnHourlyReady();
  void OnDailyReady();
  void OnAdReady();
  // The end of every rewarded show; only one watched to its end offers the reward.
  void OnRewardAdFinished(bool complete);
  // A press on the video bonus while no video can be shown says so.
  void OnNoRewardAd();
  // The free-credits glow runs exactly while a bonus can be collected: the
  // hourly or daily one is ready, or the video one is and a video has loaded.
  void ShowFreeGlow();
  // The bonus's countdown started on its row, and its first state: ready
  // exactly when the countdown found its time already come.
  void StartBonusClock(const BonusClock& bonus);
  void ShowBonusState(const BonusClock& bonus, bool ready);
  void CollectBonus(const BonusClock& bonus);

  // ---- Spin cycle: core/spin_cycle.cpp ------------------------------------
  // The outcome is decided at the press; the reels then act it out and the
  // result is paid 0.3 s after the last stop. `isSpinning` guards it all.
  void StartSpin();
  void OnMaxBet();
  void OnBetOne();
  void SpinReels();
  // The reels' reports: a brake (cells still to pass), a stop, a nudge done.
  void OnReelBroke(std::int32_t gap, std::int32_t tag);
  void OnReelStopped(std::int32_t tag);
  void OnReelAdjusted(std::int32_t tag);
  Routine AdjustReel(std::int32_t tag);
  void StopSpin();
  void UpdateResult();
  // The balance counter has reached the paid balance: the spin is over.
  void OnCountUpDone();
  // Shows the balance on the machine at once; a count-up cut short this way
  // still ends its spin.
  void ShowCreditAtOnce();
  // A press on Spin or BetMax while the win counts up: the rest of the count
  // is shown at once and the spin ends as the count's end would end it.
  void FinishCountUp();
  // The Spin key's face: AUTO while autospin runs, SKIP while a press would
  // take the rest of a count, SPIN otherwise.
  void ShowSpinFace();
  Routine RunLineEffect(std::int32_t payline);

  // ---- Autospin: core/autospin.h ------------------------------------------
  [[nodiscard]] Autospin& autospin() noexcept { return autospin_; }
  [[nodiscard]] const Autospin& autospin() const noexcept { return autospin_; }

  // ---- Dialogs: ui/dialogs.cpp ---------------------------------------------
  // Modal windows over both screens, built when they open and destroyed
  // whole by their buttons. An empty callback is skipped; an empty icon
  // leaves the alert without one.
  void ShowConfirm(std::string_view title, std::string_view body, std::string_view cancel,
                   std::string_view confirm, std::function<void()> callback_confirm);
  void ShowAlert(std::string_view title, std::string_view body, std::string_view confirm,
                 std::function<void()> callback, std::string_view icon);
  // Opens the store-review prompt when `show` is true.
  void ShowReviewAlert(bool show);
  // The 10 % chance of the review prompt when a window over the machine
  // closes, for a player with more than 50 spins who has not rated; drawn
  // only while the player has not rated.
  [[nodiscard]] bool ReviewChanceOnClose();

  // ---- Settings panel: ui/settings_panel.cpp ------------------------------
  void ShowInfo();
  // The sound switch: kept across restarts; off silences a running reel loop at once.
  void SetSound(bool on);

  // ---- Ad providers: services/interstitial.cpp ----------------------------
  // Shows one interstitial if a provider has one ready and runs `callback`
  // exactly once, when the show is done with; at once when none is ready.
  void ShowInterstitial(std::function<void()> callback);

  // ---- Game-service links: services/game_service_links.cpp ----------------
  // The leaderboard and achievements screens of the game service, signing in
  // first when needed; the store's review page and the maker's other games.
  void OnLeaderBoard();
  void OnAchievement();
  void OnReview();
  void OnCompany();

  // ---- Cross-promotion banner: services/cross_promotion.cpp ---------------
  // Asks the server which game to promote and shows its banner, from the
  // cache or after WWWBannerImage has fetched the picture. Any failure shows
  // nothing; a banner already open is never joined by a second.
  Routine WWWBannerInfo();
  // Downloads the picture and caches it, then shows it unless a banner is open.
  Routine WWWBannerImage(std::string imageUrl, std::string bannerLink);
  // The modal window: the picture with "DOWNLOAD" and a close button.
  void ShowBanner(std::shared_ptr<const PixelData> texture, std::string_view bannerLink);
  // The two-letter code of the system's language, as the server takes it.
  [[nodiscard]] std::string Language() const;

  // ---- Widget factory: core/game.cpp ---------------------------------------
  // The factory of this scene (ui/widget_factory.h); the Create* forward to it.
  [[nodiscard]] WidgetFactory widgets() const;
  GameObject& CreateImage(std::string_view name, std::string_view file, Vec2 size, ImageType type);
  GameObject& CreateImage(std::string_view name, std::string_view file, Vec2 size, Color color,
                          ImageType type);
  GameObject& CreateImage(std::string_view name, SpritePtr sprite, Vec2 size, ImageType type);
  GameObject& CreateImage(std::string_view name, SpritePtr sprite, Vec2 size, Color color,
                          ImageType type);
  GameObject& CreateLabel(std::string_view name, std::string_view font, std::string_view label,
                          std::int32_t font_size, Color color, Vec2 label_size, TextAnchor anchor,
                          float line_space);
  GameObject& CreateLabel(std::string_view name, std::string_view font, std::string_view label,
                          std::int32_t font_size, Color color, bool bestFit, TextAnchor anchor,
                          float line_space);
  GameObject& CreateButton(std::string_view name, std::string_view file, Vec2 size,
                           std::function<void()> callback, std::string_view pressed,
                           std::string_view disabled);

 protected:
  void OnCreate() override;
  void OnStart() override;
  // To the background: the reminders. Back: perhaps a new cross-promotion
  // banner. persistence/pause_hook.cpp
  void OnPause(bool paused) override;

 private:
  void LoadSavedState();
  [[nodiscard]] UtcTime LoadDateTime(std::string_view key, UtcTime fallback) const;
  [[nodiscard]] bool LoadBool(std::string_view key, bool fallback) const;
  [[nodiscard]] std::int64_t LoadLong(std::string_view key, std::int32_t fallback) const;
  void CloseBanner(GameObject& window);

  // What autospin sees of the machine: core/game.cpp
  [[nodiscard]] bool SpinRuns() const override { return isSpinning; }
  [[nodiscard]] std::int64_t Credit() const override { return _credit; }
  [[nodiscard]] std::int32_t Bet() const override { return _bet; }
  [[nodiscard]] std::int32_t Win() const override { return _win; }
  [[nodiscard]] bool SpinReachable() const override;
  void PressSpin() override { StartSpin(); }
  void AutospinChanged() override { ShowSpinFace(); }

  Autospin autospin_{*this, *this};
};

}  // namespace briskal
