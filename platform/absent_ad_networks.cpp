/*
 * Implements both advertising interfaces with calls that do nothing, so a caller can run its usual
 * code without an advertising network and simply gets no reports.
 */
#include "platform/absent_ad_networks.h"

namespace briskal {
namespace {

class AbsentBanner final : public BannerView {
 public:
  void LoadAd(const AdRequest&) override {}
  void Show() override {}
  void Hide() override {}
  [[nodiscard]] float GetHeightInPixels() const override { return 0; }
};

class AbsentInterstitial final : public InterstitialAd {
 public:
  void LoadAd(const AdRequest&) override {}
  // Stays false even after LoadAd, so a caller that checks before Show never gets as far as
  // showing.
  [[nodiscard]] bool IsLoaded() const override { return false; }
  void Show() override {}
};

}  // namespace

void AbsentBannerAdNetwork::Initialize(std::function<void()>) {}

AdSize AbsentBannerAdNetwork::PortraitAnchoredAdaptiveBannerAdSize(int) {
  return {};
}

// Never null, so the caller can set handlers on the handle as usual.
std::unique_ptr<BannerView> AbsentBannerAdNetwork::CreateBanner(std::string_view, AdSize,
                                                                AdPosition) {
  return std::make_unique<AbsentBanner>();
}

std::unique_ptr<InterstitialAd> AbsentBannerAdNetwork::CreateInterstitial(std::string_view) {
  return std::make_unique<AbsentInterstitial>();
}

// Keeps no reference to the listener, which may go as soon as the call returns.
void AbsentVideoAdNetwork::Initialize(std::string_view, bool, VideoAdInitializationListener&) {}

void AbsentVideoAdNetwork::Load(std::string_view, VideoAdLoadListener&) {}

void AbsentVideoAdNetwork::Show(std::string_view, VideoAdShowListener&) {}

}  // namespace briskal
