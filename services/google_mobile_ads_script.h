#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "platform/ad_networks.h"
#include "services/pending_action.h"

namespace briskal {

// The banner and interstitial provider: one banner at the bottom for the
// whole run, and one interstitial at a time, requested anew after each close.
class GoogleMobileAdsScript final : public Component {
 public:
  GoogleMobileAdsScript(BannerAdNetwork& network, std::string bannerAdUnitId,
                        std::string interstitialAdUnitId);

  std::unique_ptr<BannerView> bannerView;
  // Replaced by every request.
  std::unique_ptr<InterstitialAd> interstitial;
  // What to run when the interstitial now on screen is finished with.
  PendingAction _callback{*this};
  // Receives the banner height in pixels once, after the first banner has loaded.
  std::function<void(float)> _callback_init;

  // Starts the network, the banner and the first interstitial; `callback`
  // gets the first banner's height.
  void InitAds(std::function<void(float)> callback);
  void RequestBanner();
  void RequestInterstitial();
  [[nodiscard]] static AdRequest CreateAdRequest();
  [[nodiscard]] bool IsInterstitialReady() const;
  // Shows the loaded interstitial, or runs `callback` at once.
  void ShowInterstitial(std::function<void()> callback);
  void HideBanner();

  void HandleAdLoaded();
  void HandleAdFailedToLoad(std::string_view message);
  void HandleAdOpened();
  void HandleAdClosed();
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(std::string_view message);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialFailedToShow(std::string_view message);

 private:
  BannerAdNetwork* network_;
  std::string bannerAdUnitId_;
  std::string interstitialAdUnitId_;
};

}  // namespace briskal
