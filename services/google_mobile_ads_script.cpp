#include "services/google_mobile_ads_script.h"

#include <utility>

namespace briskal {

void GoogleMobileAdsScript::InitAds(std::function<void(float)> callback) {
  // The network's completion tells nothing the game acts on.
  network_->Initialize([] {});
  _callback_init = std::move(callback);
}

}  // namespace briskal
