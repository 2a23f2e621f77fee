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
// already carries its Button; clicking the button shows the video once one
// has loaded, and each show's result (watched to the end or not) goes to the
// callback of LoadAd. Every show that ends, watched, skipped or failed, loads
// the next video. A click while none is loaded runs `_onNoVideo` instead, and
// `_onLoadedChanged` hears each time a video becomes ready or stops being so.
//
//   auto& rewarded = button.AddComponent<RewardedAdsButton>(services.videoAds, platform);
//   rewarded._onNoVideo = [this] { ... };
//   rewarded.LoadAd([this](bool watched) { ... });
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
  std::function<void()> _onNoVideo;
  std::function<void()> _onLoadedChanged;

  [[nodiscard]] bool IsLoaded() const noexcept { return video_ == Video::kLoaded; }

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
  // Where the next video stands: none asked for (the last load failed or a
  // show began), on its way, or ready to show.
  enum class Video { kNone, kLoading, kLoaded };

  void Load();
  void SetVideo(Video video);
  void Report(bool watched);
  void NoVideo();

  Video video_ = Video::kNone;
  VideoAdNetwork* network_;
  RuntimePlatform platform_;
};

}  // namespace briskal
