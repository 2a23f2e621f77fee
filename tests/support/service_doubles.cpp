/*
 * Writes the game's calls as text lines into a CallLog, so a test can check their order, and holds
 * back many of the answers until the test gives them. Listeners, completions and requests are
 * stored when the game calls, then looked up by ad unit or URL, or taken all together, when the
 * test completes, fails or answers them. Banners and interstitials belong to the caller; the
 * network keeps plain pointers, which they add and remove themselves. Score and progress reports
 * are answered at once, and so is sign-in when autoAnswer is set.
 */
#include "tests/support/service_doubles.h"

#include <algorithm>
#include <string>
#include <utility>

namespace briskal::testing {
namespace {

std::string InteractivityText(SignInInteractivity mode) {
  return mode == SignInInteractivity::kNoPrompt ? "no-prompt" : "prompt";
}

}  // namespace

ScriptedBanner::ScriptedBanner(RecordingBannerAdNetwork& network, CallLog& log)
    : network_(&network), log_(&log) {
  // The newest goes last, where banner() looks for it. The pointer does not own, so the network
  // has to outlive its banners.
  network_->banners_.push_back(this);
}

ScriptedBanner::~ScriptedBanner() {
  log_->Add("banner.Destroy");
  // Without this, banner() could return a destroyed object; with it, the answer falls back to the
  // newest one still alive.
  std::erase(network_->banners_, this);
}

void ScriptedBanner::LoadAd(const AdRequest&) {
  log_->Add("banner.LoadAd");
}

void ScriptedBanner::Show() {
  log_->Add("banner.Show");
}

void ScriptedBanner::Hide() {
  log_->Add("banner.Hide");
}

float ScriptedBanner::GetHeightInPixels() const {
  return network_->bannerPixels;
}

ScriptedInterstitial::ScriptedInterstitial(RecordingBannerAdNetwork& network, CallLog& log)
    : network_(&network), log_(&log) {
  network_->interstitials_.push_back(this);
}

ScriptedInterstitial::~ScriptedInterstitial() {
  log_->Add("interstitial.Destroy");
  std::erase(network_->interstitials_, this);
}

void ScriptedInterstitial::LoadAd(const AdRequest& request) {
  log_->Add("interstitial.LoadAd");
  request_ = request;
}

void ScriptedInterstitial::Show() {
  log_->Add("interstitial.Show");
  loaded_ = false;  // spent
}

void ScriptedInterstitial::Load() {
  // Set before the event, so a handler that calls Show at once leaves the ad spent, not loaded
  // again.
  loaded_ = true;
  Raise(onAdLoaded);
}

void RecordingBannerAdNetwork::Initialize(std::function<void()> onComplete) {
  log_->Add("bannerAds.Initialize");
  onComplete_ = std::move(onComplete);
}

AdSize RecordingBannerAdNetwork::PortraitAnchoredAdaptiveBannerAdSize(int width) {
  // The full width gives adaptiveSize as it stands; another width borrows only its height: with a
  // height of 60, a request for 300 gives 300 x 60.
  if (width == kFullWidth) return adaptiveSize;
  return {width, adaptiveSize.height};
}

std::unique_ptr<BannerView> RecordingBannerAdNetwork::CreateBanner(std::string_view adUnitId,
                                                                   AdSize size,
                                                                   AdPosition position) {
  // Reads like "bannerAds.CreateBanner ID 320x50 bottom"; a position other than kBottom is written
  // as top.
  log_->Add("bannerAds.CreateBanner " + std::string(adUnitId) + " " + std::to_string(size.width) +
            "x" + std::to_string(size.height) +
            (position == AdPosition::kBottom ? " bottom" : " top"));
  return std::make_unique<ScriptedBanner>(*this, *log_);
}

std::unique_ptr<InterstitialAd> RecordingBannerAdNetwork::CreateInterstitial(
    std::string_view adUnitId) {
  log_->Add("bannerAds.CreateInterstitial " + std::string(adUnitId));
  return std::make_unique<ScriptedInterstitial>(*this, *log_);
}

void RecordingBannerAdNetwork::CompleteInitialization() {
  // onComplete_ is emptied before the call, so a second completion does nothing, and a callback
  // that calls Initialize again does not lose its new callback.
  if (auto done = std::exchange(onComplete_, {})) done();
}

ScriptedBanner* RecordingBannerAdNetwork::banner() const noexcept {
  return banners_.empty() ? nullptr : banners_.back();
}

ScriptedInterstitial* RecordingBannerAdNetwork::interstitial() const noexcept {
  return interstitials_.empty() ? nullptr : interstitials_.back();
}

void RecordingVideoAdNetwork::Initialize(std::string_view gameId, bool testMode,
                                         VideoAdInitializationListener& listener) {
  log_->Add("videoAds.Initialize " + std::string(gameId) + " test=" + (testMode ? "1" : "0"));
  initialization_.emplace(listener);
}

void RecordingVideoAdNetwork::Load(std::string_view adUnitId, VideoAdLoadListener& listener) {
  log_->Add("videoAds.Load " + std::string(adUnitId));
  // Loading the same unit again replaces its earlier listener, while other units keep theirs.
  loads_.insert_or_assign(std::string(adUnitId), Watched<VideoAdLoadListener>(listener));
}

void RecordingVideoAdNetwork::Show(std::string_view adUnitId, VideoAdShowListener& listener) {
  log_->Add("videoAds.Show " + std::string(adUnitId));
  shows_.insert_or_assign(std::string(adUnitId), Watched<VideoAdShowListener>(listener));
}

void RecordingVideoAdNetwork::CompleteInitialization() {
  // Nothing is delivered if Initialize was never called or get() gives null. The listener is not
  // forgotten afterwards, so a repeated call reports again.
  if (auto* listener = initialization_ ? initialization_->get() : nullptr)
    listener->OnInitializationComplete();
}

void RecordingVideoAdNetwork::FailInitialization(std::string_view error, std::string_view message) {
  if (auto* listener = initialization_ ? initialization_->get() : nullptr)
    listener->OnInitializationFailed(error, message);
}

VideoAdLoadListener* RecordingVideoAdNetwork::LoadListener(std::string_view adUnitId) const {
  // Null covers both a unit never loaded and a watched listener whose get() gives null, so callers
  // need one test.
  const auto it = loads_.find(adUnitId);
  return it == loads_.end() ? nullptr : it->second.get();
}

VideoAdShowListener* RecordingVideoAdNetwork::ShowListener(std::string_view adUnitId) const {
  const auto it = shows_.find(adUnitId);
  return it == shows_.end() ? nullptr : it->second.get();
}

void RecordingVideoAdNetwork::CompleteLoad(std::string_view adUnitId) {
  if (auto* listener = LoadListener(adUnitId)) listener->OnAdLoaded(adUnitId);
}

void RecordingVideoAdNetwork::FailLoad(std::string_view adUnitId, std::string_view error,
                                       std::string_view message) {
  if (auto* listener = LoadListener(adUnitId)) listener->OnAdFailedToLoad(adUnitId, error, message);
}

void RecordingVideoAdNetwork::StartShow(std::string_view adUnitId) {
  // The entry stays in shows_, so one Show can be followed by a start, a click and a completion.
  if (auto* listener = ShowListener(adUnitId)) listener->OnShowStart(adUnitId);
}

void RecordingVideoAdNetwork::ClickShow(std::string_view adUnitId) {
  if (auto* listener = ShowListener(adUnitId)) listener->OnShowClick(adUnitId);
}

void RecordingVideoAdNetwork::CompleteShow(std::string_view adUnitId, ShowCompletionState state) {
  if (auto* listener = ShowListener(adUnitId)) listener->OnShowComplete(adUnitId, state);
}

void RecordingVideoAdNetwork::FailShow(std::string_view adUnitId, std::string_view error,
                                       std::string_view message) {
  if (auto* listener = ShowListener(adUnitId)) listener->OnShowFailure(adUnitId, error, message);
}

void RecordingGameService::Authenticate(SignInInteractivity mode,
                                        std::function<void(SignInStatus)> completion) {
  log_->Add("gameService.Authenticate " + InteractivityText(mode));
  if (autoAnswer) {
    // Set before the completion runs, so a completion that asks sees the result. The answer
    // arrives before Authenticate returns.
    authenticated_ = *autoAnswer == SignInStatus::kSuccess;
    if (completion) completion(*autoAnswer);
    return;
  }
  pending_.push_back(std::move(completion));
}

void RecordingGameService::Answer(SignInStatus status) {
  authenticated_ = status == SignInStatus::kSuccess;
  // The queue is swapped out first: a completion that calls Authenticate again joins a new queue
  // for the next Answer instead of changing the one being walked.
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
  // The cast drops the fraction, so 99.9 is logged as 99.
  log_->Add("gameService.ReportProgress " + std::string(achievementId) + " " +
            std::to_string(static_cast<int>(progress)));
  // Reports success before returning, whether or not anyone is signed in.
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
  // The status goes as well, otherwise CheckStatus would go on reporting it for a cancelled
  // notification.
  statuses_.erase(id);
}

void RecordingNotifications::Update(const Notification& notification, std::int32_t id,
                                    std::string_view channelId) {
  log_->Add("notifications.Update " + std::to_string(id));
  // An unknown id is scheduled just as Send does it; only the log line tells the two apart. An
  // entry in statuses_ stays and still wins in CheckStatus.
  scheduled_.insert_or_assign(id, Scheduled{notification, std::string(channelId)});
}

void RecordingNotifications::Send(const Notification& notification, std::string_view channelId,
                                  std::int32_t id) {
  log_->Add("notifications.Send " + std::to_string(id));
  scheduled_.insert_or_assign(id, Scheduled{notification, std::string(channelId)});
}

HttpRequestPtr ScriptedHttpClient::Get(std::string_view url, const HttpLimits& limits) {
  log_->Add("http.Get " + std::string(url));
  lastLimits_ = limits;
  auto request = std::make_shared<HttpRequest>(std::string(url));
  // Only a weak reference is kept, so a request the game lets go of is no longer pending and
  // cannot be answered.
  requests_.push_back(request);
  return request;
}

bool ScriptedHttpClient::Answer(std::string_view url, HttpResult result) {
  for (const auto& weak : requests_) {
    const HttpRequestPtr request = weak.lock();
    // The oldest open request for the URL is taken: two Gets of one URL need two answers, given in
    // the order of the calls.
    if (!request || request->done() || request->url() != url) continue;
    request->Finish(std::move(result));
    // `result` has been moved from, so the walk has to end here.
    return true;
  }
  return false;
}

std::vector<std::string> ScriptedHttpClient::pending() const {
  std::vector<std::string> urls;
  for (const auto& weak : requests_)
    if (const HttpRequestPtr request = weak.lock(); request && !request->done())
      urls.push_back(request->url());
  return urls;
}

HttpResult ScriptedHttpClient::Ok(std::string body) {
  HttpResult result;
  result.succeeded = true;
  result.status = 200;
  result.body = std::move(body);
  return result;
}

bool RecordingLinkOpener::Launch(std::string_view link) {
  // Logged even when `opens` is false, so a refused link still shows up.
  log_->Add("links.Open " + std::string(link));
  return opens;
}

}  // namespace briskal::testing
