#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/component.h"
#include "platform/ad_networks.h"

namespace briskal {

// The banner and interstitial provider.
class GoogleMobileAdsScript final : public Component {
 public:
  GoogleMobileAdsScript(BannerAdNetwork& network, std::string bannerAdUnitId,
                        std::string interstitialAdUnitId)
      : network_(&network),
        bannerAdUnitId_(std::move(bannerAdUnitId)),
        interstitialAdUnitId_(std::move(interstitialAdUnitId)) {}

  // What to run when the interstitial now on screen is finished with.
  std::function<void()> _callback;
  // Receives the banner height in pixels once, after the first banner has loaded.
  std::function<void(float)> _callback_init;

  // Starts the network; `callback` gets the first banner's height.
  void InitAds(std::function<void(float)> callback);

 private:
  BannerAdNetwork* network_;
  // The units the banner and interstitial requests will name.
  std::string bannerAdUnitId_;
  std::string interstitialAdUnitId_;
};

}  // namespace briskal
