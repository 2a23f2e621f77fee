#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ad_networks.h"
#include "platform/house_ads/house_creative.h"
#include "platform/overlay/overlay.h"

namespace briskal {

class GameObject;
class Screen;
class VideoCard;

// The desktop's two advertising networks: the game's own advertisements,
// drawn by the game above every screen once attached to its scene. Loading
// takes a short real moment, so an advertisement can be asked for before it
// is there; everything runs on the frame loop, and requests made before the
// attachment wait for it.
class HouseAds final : public BannerAdNetwork, public VideoAdNetwork {
 public:
  // kFail: every load and every show fails, as on a network in trouble.
  enum class Outcome { kServe, kFail };

  static constexpr float kLoadSeconds = 1.5f;
  static constexpr float kCloseDelay = 3;
  static constexpr float kVideoSeconds = 15;

  HouseAds(const Screen& screen, Outcome outcome) noexcept;
  ~HouseAds() override;
  HouseAds(const HouseAds&) = delete;
  HouseAds& operator=(const HouseAds&) = delete;

  // From now on draws on the overlay, until its scene ends.
  void Attach(const Overlay& overlay, HouseCreative creative);

  // The banner and interstitial network.
  void Initialize(std::function<void()> onComplete) override;
  // The adaptive anchored banner of a portrait phone: 15 % of the width, from
  // 50 to 90 density-independent pixels high.
  [[nodiscard]] AdSize PortraitAnchoredAdaptiveBannerAdSize(int width) override;
  [[nodiscard]] std::unique_ptr<BannerView> CreateBanner(std::string_view adUnitId, AdSize size,
                                                         AdPosition position) override;
  [[nodiscard]] std::unique_ptr<InterstitialAd> CreateInterstitial(
      std::string_view adUnitId) override;

  // The video network: every unit plays the same house video.
  void Initialize(std::string_view gameId, bool testMode,
                  VideoAdInitializationListener& listener) override;
  void Load(std::string_view adUnitId, VideoAdLoadListener& listener) override;
  void Show(std::string_view adUnitId, VideoAdShowListener& listener) override;

 private:
  class Banner;
  class Interstitial;

  // Runs `job` on the frame loop once `seconds` have passed, never at once.
  void After(float seconds, std::function<void()> job);
  void Advance(double now);
  void Detach();
  [[nodiscard]] float PixelsPerDp() const noexcept;
  [[nodiscard]] bool serving() const noexcept { return outcome_ == Outcome::kServe; }
  [[nodiscard]] GameObject* layer() const noexcept;
  // An advertisement is on screen.
  [[nodiscard]] bool busy() const noexcept;
  void ShowBanner(Banner& banner);

  const Screen* screen_;
  Outcome outcome_;
  std::optional<Overlay> overlay_;
  HouseCreative creative_;
  GameObject* layer_ = nullptr;
  struct Job {
    double due;
    std::function<void()> run;
  };
  std::vector<Job> jobs_;
  double now_ = 0;
  std::set<std::string, std::less<>> loadedUnits_;
  std::vector<Banner*> banners_;
  std::vector<Interstitial*> interstitials_;
  VideoCard* video_ = nullptr;
};

}  // namespace briskal
