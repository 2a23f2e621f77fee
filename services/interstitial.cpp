#include "core/game.h"
#include "services/google_mobile_ads_script.h"
#include "services/video_ads_script.h"

namespace briskal {

// The banner network's interstitial first, the video as the fallback. Each
// provider runs the action exactly once when its show is done with.
void Game::ShowInterstitial(std::function<void()> callback) {
  if (_adMob->isActiveAndEnabled() && _adMob->IsInterstitialReady()) {
    _adMob->ShowInterstitial(std::move(callback));
    return;
  }
  if (_videoAds->isActiveAndEnabled() && _videoAds->_isLoaded) {
    _videoAds->ShowAd(std::move(callback));
    return;
  }
  if (callback) callback();
}

}  // namespace briskal
