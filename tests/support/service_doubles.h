#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ad_networks.h"
#include "platform/game_service.h"
#include "platform/link_opener.h"
#include "platform/notifications.h"
#include "platform/screen.h"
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

// Records into the call log: "bannerAds.Initialize". Holds the completion.
class RecordingBannerAdNetwork final : public BannerAdNetwork {
 public:
  explicit RecordingBannerAdNetwork(CallLog& log) noexcept : log_(&log) {}
  void Initialize(std::function<void()> onComplete) override;
  void CompleteInitialization();

 private:
  CallLog* log_;
  std::function<void()> onComplete_;
};

// Records "videoAds.Initialize <gameId> test=<0|1>"; the test answers.
class RecordingVideoAdNetwork final : public VideoAdNetwork {
 public:
  explicit RecordingVideoAdNetwork(CallLog& log) noexcept : log_(&log) {}
  void Initialize(std::string_view gameId, bool testMode,
                  VideoAdInitializationListener& listener) override;
  void CompleteInitialization();
  void FailInitialization(std::string_view error, std::string_view message);

 private:
  CallLog* log_;
  VideoAdInitializationListener* listener_ = nullptr;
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
