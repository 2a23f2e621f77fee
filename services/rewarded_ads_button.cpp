#include "services/rewarded_ads_button.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/ui/button.h"

namespace briskal {

void RewardedAdsButton::OnCreate() {
  _showAdButton = gameObject().GetComponent<Button>();
  if (_showAdButton) _showAdButton->AddOnClick([this] { ShowAd(); });
}

void RewardedAdsButton::OnDestroy() {
  if (_showAdButton) _showAdButton->RemoveAllOnClick();
}

void RewardedAdsButton::LoadAd(std::function<void(bool)> callback) {
  _adUnitId = platform_ == RuntimePlatform::kIPhonePlayer ? _iOsAdUnitId : _androidAdUnitId;
  _callback = std::move(callback);
  Load();
}

void RewardedAdsButton::ShowAd() {
  if (!IsLoaded()) {
    // A network that refused the last load may have one now; one still on
    // its way is not asked for twice.
    if (video_ == Video::kNone) Load();
    NoVideo();
    return;
  }
  SetVideo(Video::kNone);  // a shown unit must load again before it shows once more
  network_->Show(_adUnitId, *this);
}

void RewardedAdsButton::OnAdLoaded(std::string_view adUnitId) {
  if (adUnitId == _adUnitId) SetVideo(Video::kLoaded);
}

void RewardedAdsButton::OnAdFailedToLoad(std::string_view adUnitId, std::string_view,
                                         std::string_view) {
  if (adUnitId == _adUnitId && video_ == Video::kLoading) SetVideo(Video::kNone);
}

// Only a video watched to the end of this button's unit earns the bonus.
// Watched or not, the next one is loaded, so that a skip never leaves the
// button without a video for the rest of the run.
void RewardedAdsButton::OnShowComplete(std::string_view adUnitId, ShowCompletionState state) {
  Report(adUnitId == _adUnitId && state == ShowCompletionState::kCompleted);
  Load();
}

void RewardedAdsButton::OnShowFailure(std::string_view, std::string_view, std::string_view) {
  Report(false);
  Load();
  NoVideo();
}

void RewardedAdsButton::OnShowStart(std::string_view) {}

void RewardedAdsButton::OnShowClick(std::string_view) {}

void RewardedAdsButton::Load() {
  SetVideo(Video::kLoading);
  network_->Load(_adUnitId, *this);
}

void RewardedAdsButton::SetVideo(Video video) {
  const bool wasLoaded = IsLoaded();
  video_ = video;
  if (IsLoaded() != wasLoaded && _onLoadedChanged) _onLoadedChanged();
}

void RewardedAdsButton::Report(bool watched) {
  // A copy: the receiver may hand this button a new callback.
  if (const auto callback = _callback) callback(watched);
}

void RewardedAdsButton::NoVideo() {
  if (const auto onNoVideo = _onNoVideo) onNoVideo();
}

}  // namespace briskal
