#pragma once

#include "platform/ad_networks.h"

namespace briskal {

// No advertising network at all: requests are taken and never answered, so
// nothing ever loads and nothing ever shows.
class AbsentBannerAdNetwork final : public BannerAdNetwork {
 public:
  void Initialize(std::function<void()> onComplete) override;
  [[nodiscard]] AdSize PortraitAnchoredAdaptiveBannerAdSize(int width) override;
  [[nodiscard]] std::unique_ptr<BannerView> CreateBanner(std::string_view adUnitId, AdSize size,
                                                         AdPosition position) override;
  [[nodiscard]] std::unique_ptr<InterstitialAd> CreateInterstitial(
      std::string_view adUnitId) override;
};

class AbsentVideoAdNetwork final : public VideoAdNetwork {
 public:
  void Initialize(std::string_view gameId, bool testMode,
                  VideoAdInitializationListener& listener) override;
  void Load(std::string_view adUnitId, VideoAdLoadListener& listener) override;
  void Show(std::string_view adUnitId, VideoAdShowListener& listener) override;
};

}  // namespace briskal
