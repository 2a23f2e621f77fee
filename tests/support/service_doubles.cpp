#include "tests/support/service_doubles.h"

#include <string>
#include <utility>

namespace briskal::testing {
namespace {

std::string Text(SignInInteractivity mode) {
  return mode == SignInInteractivity::kNoPrompt ? "no-prompt" : "prompt";
}

}  // namespace

void RecordingBannerAdNetwork::Initialize(std::function<void()> onComplete) {
  log_->Add("bannerAds.Initialize");
  onComplete_ = std::move(onComplete);
}

void RecordingBannerAdNetwork::CompleteInitialization() {
  if (auto done = std::exchange(onComplete_, {})) done();
}

void RecordingVideoAdNetwork::Initialize(std::string_view gameId, bool testMode,
                                         VideoAdInitializationListener& listener) {
  log_->Add("videoAds.Initialize " + std::string(gameId) + " test=" + (testMode ? "1" : "0"));
  listener_ = &listener;
}

void RecordingVideoAdNetwork::CompleteInitialization() {
  if (listener_) listener_->OnInitializationComplete();
}

void RecordingVideoAdNetwork::FailInitialization(std::string_view error, std::string_view message) {
  if (listener_) listener_->OnInitializationFailed(error, message);
}

void RecordingGameService::Authenticate(SignInInteractivity mode,
                                        std::function<void(SignInStatus)> completion) {
  log_->Add("gameService.Authenticate " + Text(mode));
  if (autoAnswer) {
    authenticated_ = *autoAnswer == SignInStatus::kSuccess;
    if (completion) completion(*autoAnswer);
    return;
  }
  pending_.push_back(std::move(completion));
}

void RecordingGameService::Answer(SignInStatus status) {
  authenticated_ = status == SignInStatus::kSuccess;
  for (auto& completion : std::exchange(pending_, {}))
    if (completion) completion(status);
}

void RecordingGameService::ShowLeaderboardUI(std::string_view leaderboardId) {
  log_->Add("gameService.ShowLeaderboardUI " + std::string(leaderboardId));
}

void RecordingGameService::ShowAchievementsUI() {
  log_->Add("gameService.ShowAchievementsUI");
}

void RecordingGameService::ReportProgress(std::string_view achievementId, double progress,
                                          std::function<void(bool)> completion) {
  log_->Add("gameService.ReportProgress " + std::string(achievementId) + " " +
            std::to_string(static_cast<int>(progress)));
  if (completion) completion(true);
}

void RecordingGameService::ReportScore(std::int64_t score, std::string_view leaderboardId,
                                       std::function<void(bool)> completion) {
  log_->Add("gameService.ReportScore " + std::to_string(score) + " " + std::string(leaderboardId));
  if (completion) completion(true);
}

void RecordingNotifications::RegisterChannel(const NotificationChannel& channel) {
  log_->Add("notifications.RegisterChannel " + channel.id);
  channels_.push_back(channel);
}

NotificationStatus RecordingNotifications::CheckStatus(std::int32_t id) const {
  if (const auto it = statuses_.find(id); it != statuses_.end()) return it->second;
  return scheduled_.contains(id) ? NotificationStatus::kScheduled : NotificationStatus::kUnknown;
}

void RecordingNotifications::Cancel(std::int32_t id) {
  log_->Add("notifications.Cancel " + std::to_string(id));
  scheduled_.erase(id);
  statuses_.erase(id);
}

void RecordingNotifications::Update(const Notification& notification, std::int32_t id,
                                    std::string_view channelId) {
  log_->Add("notifications.Update " + std::to_string(id));
  scheduled_.insert_or_assign(id, Scheduled{notification, std::string(channelId)});
}

void RecordingNotifications::Send(const Notification& notification, std::string_view channelId,
                                  std::int32_t id) {
  log_->Add("notifications.Send " + std::to_string(id));
  scheduled_.insert_or_assign(id, Scheduled{notification, std::string(channelId)});
}

bool RecordingLinkOpener::Launch(std::string_view link) {
  log_->Add("links.Open " + std::string(link));
  return opens;
}

}  // namespace briskal::testing
