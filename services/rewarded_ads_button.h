#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "platform/ad_networks.h"
#include "platform/runtime_platform.h"

namespace briskal {

class Button;

// The video-bonus button's rewarded video. Added to a scene object that
// already carries its Button; clicking the button shows the video, and each
// show's result (watched to the end or not) goes to the callback of LoadAd.
//
//   button.AddComponent<RewardedAdsButton>(services.videoAds, services.platform)
//       .LoadAd([this](bool watched) { ... });
class RewardedAdsButton final : public Component,
                                public VideoAdLoadListener,
                                public VideoAdShowListener {
 public:
  RewardedAdsButton(VideoAdNetwork& network, RuntimePlatform platform) noexcept
      : network_(&network), platform_(platform) {}

  Button* _showAdButton = nullptr;
  std::string _adUnitId;
  std::string _androidAdUnitId = "Android_Rewarded";
  std::string _iOsAdUnitId = "iOS_Rewarded";
  std::function<void(bool)> _callback;

  void LoadAd(std::function<void(bool)> callback);
  void ShowAd();

  void OnAdLoaded(std::string_view adUnitId) override;
  void OnAdFailedToLoad(std::string_view adUnitId, std::string_view error,
                        std::string_view message) override;
  void OnShowFailure(std::string_view adUnitId, std::string_view error,
                     std::string_view message) override;
  void OnShowStart(std::string_view adUnitId) override;
  void OnShowClick(std::string_view adUnitId) override;
  void OnShowComplete(std::string_view adUnitId, ShowCompletionState state) override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Report(bool watched);

  VideoAdNetwork* network_;
  RuntimePlatform platform_;
};

}  // namespace briskal
