#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ad_networks.h"
#include "platform/game_service.h"
#include "platform/http_client.h"
#include "platform/link_opener.h"
#include "platform/notifications.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "tests/support/call_log.h"

namespace briskal::testing {

// A screen of fixed numbers that a test may change at any moment.
class FixedScreen final : public Screen {
 public:
  FixedScreen(int width, int height, float dpi) noexcept : width(width), height(height), dpi(dpi) {}
  [[nodiscard]] int Width() const override { return width; }
  [[nodiscard]] int Height() const override { return height; }
  [[nodiscard]] float Dpi() const override { return dpi; }

  int width;
  int height;
  float dpi;
};

// A system whose language and cache folder the test sets.
class FixedSystem final : public System {
 public:
  [[nodiscard]] SystemLanguage Language() const override { return language; }
  [[nodiscard]] std::optional<std::filesystem::path> TemporaryCachePath() const override {
    return cacheDir;
  }

  SystemLanguage language = SystemLanguage::kEnglish;
  std::optional<std::filesystem::path> cacheDir;
};

// Records "http.Get <url>" and leaves every request under way until the
// test answers it; a request the game has let go of is gone from `pending`.
class ScriptedHttpClient final : public HttpClient {
 public:
  explicit ScriptedHttpClient(CallLog& log) noexcept : log_(&log) {}

  [[nodiscard]] HttpRequestPtr Get(std::string_view url, const HttpLimits& limits) override;
  void Poll() override {}

  // Finishes the oldest request under way for the address; false when none is.
  bool Answer(std::string_view url, HttpResult result);
  // The addresses under way, oldest first.
  [[nodiscard]] std::vector<std::string> pending() const;
  [[nodiscard]] const HttpLimits& lastLimits() const noexcept { return lastLimits_; }

  [[nodiscard]] static HttpResult Ok(std::string body);

 private:
  CallLog* log_;
  std::vector<std::weak_ptr<HttpRequest>> requests_;
  HttpLimits lastLimits_;
};

// Records into the call log: "bannerAds.Initialize". Holds the completion.

class RecordingBannerAdNetwork;

// A banner the test answers for: records "banner.LoadAd", "banner.Show",
// "banner.Hide" and "banner.Destroy" when it is dropped.
class ScriptedBanner final : public BannerView {
 public:
  ScriptedBanner(RecordingBannerAdNetwork& network, CallLog& log);
  ~ScriptedBanner() override;
  ScriptedBanner(const ScriptedBanner&) = delete;
  ScriptedBanner& operator=(const ScriptedBanner&) = delete;

  void LoadAd(const AdRequest& request) override;
  void Show() override;
  void Hide() override;
  [[nodiscard]] float GetHeightInPixels() const override;

  void Load() { Raise(onAdLoaded); }
  void FailToLoad(std::string_view message) { Raise(onAdFailedToLoad, message); }
  void Open() { Raise(onAdOpening); }
  void Close() { Raise(onAdClosed); }

 private:
  RecordingBannerAdNetwork* network_;
  CallLog* log_;
};

// An interstitial the test answers for: records "interstitial.LoadAd",
// "interstitial.Show" and "interstitial.Destroy" when it is dropped. Loaded
// from Load() until it is shown.
class ScriptedInterstitial final : public InterstitialAd {
 public:
  ScriptedInterstitial(RecordingBannerAdNetwork& network, CallLog& log);
  ~ScriptedInterstitial() override;
  ScriptedInterstitial(const ScriptedInterstitial&) = delete;
  ScriptedInterstitial& operator=(const ScriptedInterstitial&) = delete;

  void LoadAd(const AdRequest& request) override;
  [[nodiscard]] bool IsLoaded() const override { return loaded_; }
  void Show() override;

  void Load();
  void FailToLoad(std::string_view message) { Raise(onAdFailedToLoad, message); }
  void Open() { Raise(onAdOpening); }
  void Close() { Raise(onAdClosed); }
  void FailToShow(std::string_view message) { Raise(onAdFailedToShow, message); }
  [[nodiscard]] const AdRequest& request() const noexcept { return request_; }

 private:
  RecordingBannerAdNetwork* network_;
  CallLog* log_;
  bool loaded_ = false;
  AdRequest request_;
};

// Records "bannerAds.Initialize", "bannerAds.CreateBanner <unit> <w>x<h>
// <top|bottom>" and "bannerAds.CreateInterstitial <unit>"; the test answers
// through the handles it made.
class RecordingBannerAdNetwork final : public BannerAdNetwork {
 public:
  explicit RecordingBannerAdNetwork(CallLog& log) noexcept : log_(&log) {}

  // The adaptive size of the full width, and the banner's height in pixels.
  AdSize adaptiveSize{411, 64};
  float bannerPixels = 168;

  void Initialize(std::function<void()> onComplete) override;
  [[nodiscard]] AdSize PortraitAnchoredAdaptiveBannerAdSize(int width) override;
  [[nodiscard]] std::unique_ptr<BannerView> CreateBanner(std::string_view adUnitId, AdSize size,
                                                         AdPosition position) override;
  [[nodiscard]] std::unique_ptr<InterstitialAd> CreateInterstitial(
      std::string_view adUnitId) override;

  void CompleteInitialization();
  // The newest handle of each kind that still exists; null when none does.
  [[nodiscard]] ScriptedBanner* banner() const noexcept;
  [[nodiscard]] ScriptedInterstitial* interstitial() const noexcept;
  [[nodiscard]] std::size_t liveInterstitials() const noexcept { return interstitials_.size(); }

 private:
  friend class ScriptedBanner;
  friend class ScriptedInterstitial;

  CallLog* log_;
  std::function<void()> onComplete_;
  std::vector<ScriptedBanner*> banners_;
  std::vector<ScriptedInterstitial*> interstitials_;
};

// Records "videoAds.Initialize <gameId> test=<0|1>", "videoAds.Load <unit>"
// and "videoAds.Show <unit>"; the test answers each unit's newest listener,
// which hears nothing once it is gone.
class RecordingVideoAdNetwork final : public VideoAdNetwork {
 public:
  explicit RecordingVideoAdNetwork(CallLog& log) noexcept : log_(&log) {}
  void Initialize(std::string_view gameId, bool testMode,
                  VideoAdInitializationListener& listener) override;
  void Load(std::string_view adUnitId, VideoAdLoadListener& listener) override;
  void Show(std::string_view adUnitId, VideoAdShowListener& listener) override;

  void CompleteInitialization();
  void FailInitialization(std::string_view error, std::string_view message);
  void CompleteLoad(std::string_view adUnitId);
  void FailLoad(std::string_view adUnitId, std::string_view error, std::string_view message);
  void StartShow(std::string_view adUnitId);
  void ClickShow(std::string_view adUnitId);
  void CompleteShow(std::string_view adUnitId, ShowCompletionState state);
  void FailShow(std::string_view adUnitId, std::string_view error, std::string_view message);

 private:
  [[nodiscard]] VideoAdLoadListener* LoadListener(std::string_view adUnitId) const;
  [[nodiscard]] VideoAdShowListener* ShowListener(std::string_view adUnitId) const;

  CallLog* log_;
  std::optional<Watched<VideoAdInitializationListener>> initialization_;
  std::map<std::string, Watched<VideoAdLoadListener>, std::less<>> loads_;
  std::map<std::string, Watched<VideoAdShowListener>, std::less<>> shows_;
};

// Records "gameService.<operation> <arguments>". A sign-in waits for the
// test's Answer unless `autoAnswer` is set; reports answer true.
class RecordingGameService final : public GameServiceClient {
 public:
  explicit RecordingGameService(CallLog& log) noexcept : log_(&log) {}

  std::optional<SignInStatus> autoAnswer;

  [[nodiscard]] bool IsAuthenticated() const override { return authenticated_; }
  void Authenticate(SignInInteractivity mode,
                    std::function<void(SignInStatus)> completion) override;
  void ShowLeaderboardUI(std::string_view leaderboardId) override;
  void ShowAchievementsUI() override;
  void ReportProgress(std::string_view achievementId, double progress,
                      std::function<void(bool)> completion) override;
  void ReportScore(std::int64_t score, std::string_view leaderboardId,
                   std::function<void(bool)> completion) override;

  // Completes every pending sign-in with the status.
  void Answer(SignInStatus status);
  [[nodiscard]] std::size_t pendingSignIns() const noexcept { return pending_.size(); }
  void SetAuthenticated(bool authenticated) noexcept { authenticated_ = authenticated; }

 private:
  CallLog* log_;
  bool authenticated_ = false;
  std::vector<std::function<void(SignInStatus)>> pending_;
};

// Records "notifications.<operation> <id>" and keeps the scheduled ones;
// statuses are what the test sets, else scheduled for a sent id and unknown.
class RecordingNotifications final : public NotificationService {
 public:
  explicit RecordingNotifications(CallLog& log) noexcept : log_(&log) {}

  void RegisterChannel(const NotificationChannel& channel) override;
  [[nodiscard]] NotificationStatus CheckStatus(std::int32_t id) const override;
  void Cancel(std::int32_t id) override;
  void Update(const Notification& notification, std::int32_t id,
              std::string_view channelId) override;
  void Send(const Notification& notification, std::string_view channelId, std::int32_t id) override;

  void SetStatus(std::int32_t id, NotificationStatus status) { statuses_[id] = status; }
  [[nodiscard]] const std::vector<NotificationChannel>& channels() const noexcept {
    return channels_;
  }
  struct Scheduled {
    Notification notification;
    std::string channelId;
  };
  [[nodiscard]] const std::map<std::int32_t, Scheduled>& scheduled() const noexcept {
    return scheduled_;
  }

 private:
  CallLog* log_;
  std::vector<NotificationChannel> channels_;
  std::map<std::int32_t, NotificationStatus> statuses_;
  std::map<std::int32_t, Scheduled> scheduled_;
};

// Records "links.Open <link>" for every link that passed the opener's check;
// `opens` says whether the system took it.
class RecordingLinkOpener final : public LinkOpener {
 public:
  explicit RecordingLinkOpener(CallLog& log) noexcept : log_(&log) {}
  bool opens = true;

 protected:
  bool Launch(std::string_view link) override;

 private:
  CallLog* log_;
};

}  // namespace briskal::testing
