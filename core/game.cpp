#include "core/game.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "core/saturating.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/key_input.h"
#include "persistence/date_time_text.h"
#include "platform/audio_source.h"
#include "services/google_mobile_ads_script.h"
#include "services/video_ads_script.h"
#include "ui/saving_notice.h"
#include "ui/widget_factory.h"

namespace briskal {
namespace {

// 640 / 1136 as a float: a screen exactly this shape keeps the 640-wide canvas.
constexpr float kDesignRatio = 0.5633803f;
constexpr float kDesignWidth = 640;
constexpr float kDesignHeight = 1136;

constexpr std::int32_t kDefaultBet = 3;

// The launch count and the banner date start afresh with each version.
static_assert(SavedKey::OpenCount.ends_with(Game::PROJECT_VERSION) &&
              SavedKey::Banner.ends_with(Game::PROJECT_VERSION));

}  // namespace

Game::Game(GameServices services_, GameSettings settings_, SceneReferences references)
    : APP_ID(settings_.appId),
      APPLE_ID(settings_.appleId),
      CROSS_URL(settings_.crossUrl),
      REVIEW_URL_ANDROID("market://details?id=" + settings_.appId),
      REVIEW_URL_IOS(
          "http://itunes.apple.com/WebObjects/MZStore.woa/wa/viewContentsUserReviews?id=" +
          settings_.appleId + "&pageNumber=0&sortOrdering=2&type=Purple+Software&mt=8"),
      DEVELOPER_URL_ANDROID("market://search?q=pub:" + settings_.publisherNameAndroid),
      DEVELOPER_URL_IOS("itms-apps://itunes.apple.com/apps/" + settings_.developerNameIos),
      services(services_),
      settings(std::move(settings_)),
      prefs(services.store, settings.prefsKeys),
      buttonSound(std::move(references.sounds.buttonSound)),
      stopSound(std::move(references.sounds.stopSound)),
      winSound(std::move(references.sounds.winSound)),
      adjustSound(std::move(references.sounds.adjustSound)),
      creditSound(std::move(references.sounds.creditSound)),
      reelSound(std::move(references.sounds.reelSound)),
      achievementID{settings.gameServiceIds.achievement_super_triple,
                    settings.gameServiceIds.achievement_briskal,
                    settings.gameServiceIds.achievement_triple_red_7,
                    settings.gameServiceIds.achievement_triple_purple_7,
                    settings.gameServiceIds.achievement_triple_7,
                    settings.gameServiceIds.achievement_triple_3bar,
                    settings.gameServiceIds.achievement_triple_2bar,
                    settings.gameServiceIds.achievement_triple_1bar},
      _adMob(&references.adMob),
      _videoAds(&references.videoAds) {}

Game::~Game() = default;

void Game::OnCreate() {
  // The engine has no physics, so there is no gravity to clear.
  S_WIDTH = static_cast<float>(services.screen.Width());
  S_HEIGHT = static_cast<float>(services.screen.Height());
  if (S_WIDTH <= 0 || S_HEIGHT <= 0) {
    // No display to measure (a minimised window): lay out for the design size.
    S_WIDTH = kDesignWidth;
    S_HEIGHT = kDesignHeight;
  }

  // 640 wide on tall screens, 1136 tall on wide ones: the design area always fits.
  const float ratio = S_WIDTH / S_HEIGHT;
  if (ratio > kDesignRatio) {
    W_HEIGHT = kDesignHeight;
    W_WIDTH = ratio * kDesignHeight;
  } else {
    W_WIDTH = kDesignWidth;
    W_HEIGHT = S_HEIGHT / S_WIDTH * kDesignWidth;
  }
  Camera& camera = scene().camera();
  camera.orthographicSize = W_HEIGHT * 0.5f;
  camera.aspect = W_WIDTH / W_HEIGHT;

  Time& clock = scene().time();
  clock.targetFrameRate = 60;
  clock.fixedDeltaTime = 0.005f;

  // An anchored banner is about 90 density-independent pixels high; the real
  // height arrives once the first banner has loaded.
  const float estimate = W_HEIGHT * (services.screen.Dpi() * 90 / 160) / S_HEIGHT;
  BANNER_HEIGHT = std::max(100.0f, std::min(estimate, W_HEIGHT * 0.15f));
  _adMob->InitAds(WhileAlive([this](float pixels) { OnBannerHeight(pixels); }));

  audioSource = &gameObject().AddComponent<AudioSource>(services.audio);
  audioSource->playOnAwake = false;
  reelSource = &gameObject().AddComponent<AudioSource>(services.audio);
  reelSource->playOnAwake = false;
  reelSource->volume = 0.5f;
  reelSource->loop = true;
  if (!reelSound.empty()) reelSource->clip = reelSound.front();

  RegisterNotificationChannel();
}

void Game::OnStart() {
  LoadSavedState();

  _win = 0;
  _luckyTimer = 0;
  isSpinning = false;

  win_type = {};
  reel = REEL_STRIPS;
  paylines = PAYLINE_ROWS;
  reel_index = ParseReelPositions(prefs.GetString(SavedKey::Reel, kDefaultReelText));
  reel_status = {};
  reel_item = {};
  payline_win = {};
  reel_adjust = {};

  gameView = scene().Find("GameView");
  freeView = scene().Find("FreeView");
  bannerView = scene().Find("BannerView");

  _videoAds->InitializeAds(true);

  // Both screens show the loaded balance, bet and reels from the first frame.
  InitFreeView();
  InitGameView();

  // Once the notice has somewhere to go: a store already in memory shows it
  // now, one that fails later when it does.
  const SavingNotices notices(widgets(), bannerView, W_HEIGHT,
                              [this] { PlaySound(buttonSound, 1, 0); });
  prefs.WatchPersistence(
      [notices](const std::string& reason) { notices.ShowSavingNotice(reason); });
  if (const std::string copy = prefs.damagedSaveCopy(); !copy.empty())
    notices.ShowDamagedSaveNotice(copy);

  // The first launch ever asks for no banner.
  const std::int32_t openCount = prefs.GetInt(SavedKey::OpenCount, 0);
  if (openCount > 0) StartRoutine(WWWBannerInfo());
  prefs.SetInt(SavedKey::OpenCount, SaturatingAdd(openCount, 1));

  services.gameService.Authenticate(SignInInteractivity::kNoPrompt,
                                    WhileAlive([this](SignInStatus status) { OnSignIn(status); }));
}

void Game::LoadSavedState() {
  isSound = LoadBool(SavedKey::isSound, true);
  isReview = LoadBool(SavedKey::isReview, false);

  // Rewritten at once, so a first run fixes its bonus times: the hourly bonus
  // ten minutes after the first start, the daily one after an hour, the video
  // bonus at once.
  using namespace std::chrono_literals;
  const UtcTime now = services.clock.UtcNow();
  hourly = LoadDateTime(SavedKey::hourly, now + 10min);
  daily = LoadDateTime(SavedKey::daily, now + 1h);
  ad = LoadDateTime(SavedKey::ad, now);
  {
    const auto together = prefs.Together();
    prefs.SetString(SavedKey::hourly, FormatDateTime(hourly));
    prefs.SetString(SavedKey::daily, FormatDateTime(daily));
    prefs.SetString(SavedKey::ad, FormatDateTime(ad));
  }

  _spinCount = LoadLong(SavedKey::SpinCount, 0);
  _credit = LoadLong(SavedKey::Credit, CREDITS);
  _bet = prefs.GetInt(SavedKey::Bet, kDefaultBet);
  // The game only ever saves 1 to MAXBET; any other bet would be taken as is
  // and a bet of 0 divides the big-win test by zero, so it reads as the default.
  if (_bet < 1 || _bet > MAXBET) _bet = kDefaultBet;
}

UtcTime Game::LoadDateTime(std::string_view key, UtcTime fallback) const {
  // The fallback goes through the text form too, so it loses its fraction of
  // a second exactly as a saved value does.
  const std::string fallbackText = FormatDateTime(fallback);
  if (const auto parsed = ParseDateTime(prefs.GetString(key, fallbackText))) return *parsed;
  return ParseDateTime(fallbackText).value_or(fallback);
}

bool Game::LoadBool(std::string_view key, bool fallback) const {
  return ParseBool(prefs.GetString(key, BoolText(fallback))).value_or(fallback);
}

std::int64_t Game::LoadLong(std::string_view key, std::int32_t fallback) const {
  // Both integer widths share one text form, so a value saved with SetInt reads back here.
  return prefs.GetLong(key, prefs.GetInt(key, fallback));
}

void Game::PlaySound(const AudioClipPtr& clip, float volumn, float delay) {
  if (!isSound || !clip) return;
  if (delay > 0) {
    audioSource->clip = clip;
    audioSource->PlayDelayed(delay);
    return;
  }
  audioSource->PlayOneShot(clip, volumn);
}

void Game::OnBannerHeight(float pixels) {
  if (services.screen.Height() <= 0) return;
  BANNER_HEIGHT = W_HEIGHT * pixels / static_cast<float>(services.screen.Height()) + 5;
  // Now that the banner is there, the cabinet stands clear of it.
  FitMachineAboveBanner();
}

void Game::OnSignIn(SignInStatus status) {
  if (status == SignInStatus::kSuccess) prefs.SetString(SavedKey::Authenticated, kTrueText);
}

bool Game::SpinReachable() const {
  return spinButton && ReachableAtCentre(scene(), spinButton->gameObject());
}

WidgetFactory Game::widgets() const { return {scene(), services.resources}; }

GameObject& Game::CreateImage(std::string_view name, std::string_view file, Vec2 size,
                              ImageType type) {
  return widgets().CreateImage(name, file, size, type);
}

GameObject& Game::CreateImage(std::string_view name, std::string_view file, Vec2 size, Color color,
                              ImageType type) {
  return widgets().CreateImage(name, file, size, color, type);
}

GameObject& Game::CreateImage(std::string_view name, SpritePtr sprite, Vec2 size, ImageType type) {
  return widgets().CreateImage(name, std::move(sprite), size, type);
}

GameObject& Game::CreateImage(std::string_view name, SpritePtr sprite, Vec2 size, Color color,
                              ImageType type) {
  return widgets().CreateImage(name, std::move(sprite), size, color, type);
}

GameObject& Game::CreateLabel(std::string_view name, std::string_view font, std::string_view label,
                              std::int32_t font_size, Color color, Vec2 label_size,
                              TextAnchor anchor, float line_space) {
  return widgets().CreateLabel(name, font, label, font_size, color, label_size, anchor,
                               line_space);
}

GameObject& Game::CreateLabel(std::string_view name, std::string_view font, std::string_view label,
                              std::int32_t font_size, Color color, bool bestFit, TextAnchor anchor,
                              float line_space) {
  return widgets().CreateLabel(name, font, label, font_size, color, bestFit, anchor, line_space);
}

GameObject& Game::CreateButton(std::string_view name, std::string_view file, Vec2 size,
                               std::function<void()> callback, std::string_view pressed,
                               std::string_view disabled) {
  return widgets().CreateButton(name, file, size, std::move(callback), pressed, disabled);
}

}  // namespace briskal
