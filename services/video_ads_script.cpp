#include "services/video_ads_script.h"

namespace briskal {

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
}

void VideoAdsScript::OnInitializationFailed(std::string_view, std::string_view) {
  _isInitialized = false;
}

}  // namespace briskal
