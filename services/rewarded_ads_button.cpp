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
  network_->Load(_adUnitId, *this);
}

void RewardedAdsButton::ShowAd() {
  network_->Show(_adUnitId, *this);
}

void RewardedAdsButton::OnAdLoaded(std::string_view) {}

void RewardedAdsButton::OnAdFailedToLoad(std::string_view, std::string_view, std::string_view) {}

// Only a video watched to the end of this button's unit earns the bonus, and
// only then is the next one loaded: after a skip the next show fails, which
// reports false and loads.
void RewardedAdsButton::OnShowComplete(std::string_view adUnitId, ShowCompletionState state) {
  const bool watched = adUnitId == _adUnitId && state == ShowCompletionState::kCompleted;
  Report(watched);
  if (watched) network_->Load(_adUnitId, *this);
}

void RewardedAdsButton::OnShowFailure(std::string_view, std::string_view, std::string_view) {
  Report(false);
  network_->Load(_adUnitId, *this);
}

void RewardedAdsButton::OnShowStart(std::string_view) {}

void RewardedAdsButton::OnShowClick(std::string_view) {}

void RewardedAdsButton::Report(bool watched) {
  // A copy: the receiver may hand this button a new callback.
  if (const auto callback = _callback) callback(watched);
}

}  // namespace briskal
