/*
 * Takes one video unit through starting, loading and showing, driven by the network's answers.
 * InitializeAds leads to the first load, OnAdLoaded raises the flag that Game::ShowInterstitial
 * tests, and OnShowComplete lowers it and loads the next video. OnCreate must run before all of
 * this, since it picks the ids.
 */
#include "services/video_ads_script.h"

#include <utility>

namespace briskal {

VideoAdsScript::VideoAdsScript(VideoAdNetwork& network, RuntimePlatform platform,
                               std::string androidGameId, std::string iOSGameId, bool testMode)
    : _androidGameId(std::move(androidGameId)),
      _iOSGameId(std::move(iOSGameId)),
      _testMode(testMode),
      network_(&network),
      platform_(platform) {}

void VideoAdsScript::OnCreate() {
  const bool iPhone = platform_ == RuntimePlatform::kIPhonePlayer;
  _gameId = iPhone ? _iOSGameId : _androidGameId;
  _adUnitId = iPhone ? _iOsAdUnitId : _androidAdUnitId;
}

void VideoAdsScript::InitializeAds(bool autoLoad) {
  _isAutoLoad = autoLoad;
  network_->Initialize(_gameId, _testMode, *this);
}

void VideoAdsScript::OnInitializationComplete() {
  _isInitialized = true;
  // Without autoLoad the first video waits for a call of LoadAd, which does nothing until
  // _isInitialized is set.
  if (_isAutoLoad) network_->Load(_adUnitId, *this);
}

// No retry: the fallback then never loads.
void VideoAdsScript::OnInitializationFailed(std::string_view, std::string_view) {
  _isInitialized = false;
}

void VideoAdsScript::LoadAd() {
  if (_isInitialized) network_->Load(_adUnitId, *this);
}

void VideoAdsScript::ShowAd(std::function<void()> callback) {
  // Begin comes before Show, so that a failure reported at once finds the action waiting.
  _callback.Begin(std::move(callback));
  network_->Show(_adUnitId, *this);
}

void VideoAdsScript::OnAdLoaded(std::string_view adUnitId) {
  if (adUnitId == _adUnitId) _isLoaded = true;
}

void VideoAdsScript::OnAdFailedToLoad(std::string_view, std::string_view, std::string_view) {}

void VideoAdsScript::OnShowFailure(std::string_view adUnitId, std::string_view, std::string_view) {
  // The loaded flag stays as it was and nothing is reloaded.
  if (adUnitId == _adUnitId) _callback.Run();
}

void VideoAdsScript::OnShowStart(std::string_view adUnitId) {
  if (adUnitId == _adUnitId) _callback.Appeared();
}

void VideoAdsScript::OnShowClick(std::string_view) {}

// Watched to the end or skipped, the show is over either way.
void VideoAdsScript::OnShowComplete(std::string_view adUnitId, ShowCompletionState) {
  // A result for another unit must not run the waiting action or lower the flag.
  if (adUnitId != _adUnitId) return;
  _callback.Run();
  _isLoaded = false;
  network_->Load(_adUnitId, *this);
}

}  // namespace briskal
