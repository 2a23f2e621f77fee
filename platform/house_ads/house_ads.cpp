/*
 * Plays house banners, interstitials and videos behind the ad interfaces, with loading and most
 * replies run as timed jobs. After queues a job, and Advance, called by the layer each frame, runs
 * those that are due, so nothing loads until Attach has made the layer. Banner and Interstitial
 * objects list themselves in HouseAds, which lets busy see open cards and lets Detach drop
 * pointers to objects the scene is taking away. They must be destroyed before HouseAds, since
 * their destructors write to those lists.
 */
#include "platform/house_ads/house_ads.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/game_object.h"
#include "engine/lifeline.h"
#include "engine/scene.h"
#include "platform/house_ads/banner_strip.h"
#include "platform/house_ads/interstitial_card.h"
#include "platform/house_ads/video_card.h"
#include "platform/screen.h"

namespace briskal {
namespace {

// Density-independent pixels: 160 to the inch.
constexpr float kDpPerInch = 160;
constexpr float kBannerShare = 0.15f;
constexpr int kBannerMinDp = 50;
constexpr int kBannerMaxDp = 90;

}  // namespace

// Showing and loading may come in either order: visible_ remembers a Show made before the load,
// and Loaded then puts the strip up.
class HouseAds::Banner final : public BannerView, public Lifeline {
 public:
  Banner(HouseAds& ads, AdSize size) : ads_(&ads), size_(size) { ads_->banners_.push_back(this); }
  ~Banner() override {
    // Detach clears strip_ when the scene ends, so a strip is destroyed here only while its scene
    // still has it.
    if (strip_) ads_->overlay_->scene().Destroy(*strip_);
    std::erase(ads_->banners_, this);
  }

  void LoadAd(const AdRequest&) override {
    ads_->After(kLoadSeconds, [banner = Watched<Banner>(*this)] {
      if (Banner* b = banner.get()) b->Loaded();
    });
  }
  void Show() override {
    visible_ = true;
    if (loaded_ && !strip_) ads_->ShowBanner(*this);
    // ShowBanner leaves strip_ null when there is no layer or no screen height, so it is tested
    // again.
    if (strip_) strip_->SetActive(true);
  }
  void Hide() override {
    visible_ = false;
    if (strip_) strip_->SetActive(false);
  }
  [[nodiscard]] float GetHeightInPixels() const override {
    return static_cast<float>(size_.height) * ads_->PixelsPerDp();
  }

  GameObject* strip_ = nullptr;

 private:
  void Loaded() {
    if (!ads_->serving()) {
      Raise(onAdFailedToLoad, "The house has no banner to offer.");
      return;
    }
    loaded_ = true;
    if (visible_) Show();
    Raise(onAdLoaded);
  }

  HouseAds* ads_;
  AdSize size_;
  bool loaded_ = false;
  bool visible_ = false;
};

// Good for one showing: shown_ is never reset, so the next one needs a new object.
class HouseAds::Interstitial final : public InterstitialAd, public Lifeline {
 public:
  explicit Interstitial(HouseAds& ads) : ads_(&ads) { ads_->interstitials_.push_back(this); }
  ~Interstitial() override {
    if (card_) card_->Dismiss();
    std::erase(ads_->interstitials_, this);
  }

  void LoadAd(const AdRequest&) override {
    ads_->After(kLoadSeconds, [self = Watched<Interstitial>(*this)] {
      Interstitial* i = self.get();
      if (!i) return;
      if (!i->ads_->serving()) {
        Raise(i->onAdFailedToLoad, "The house has no interstitial to offer.");
        return;
      }
      i->loaded_ = true;
      Raise(i->onAdLoaded);
    });
  }
  [[nodiscard]] bool IsLoaded() const override { return loaded_ && !shown_; }
  void Show() override {
    const Watched<Interstitial> self(*this);
    GameObject* layer = ads_->layer();
    if (!IsLoaded() || !layer || ads_->busy()) {
      // The refusal waits for a frame, so the caller's Show has returned before the handler runs.
      ads_->After(0, [self] {
        if (Interstitial* i = self.get()) Raise(i->onAdFailedToShow, "No interstitial is ready.");
      });
      return;
    }
    shown_ = true;
    card_ = &InterstitialCard::Open(*ads_->overlay_, *layer, ads_->creative_, kCloseDelay, [self] {
      Interstitial* i = self.get();
      if (!i) return;
      // Cleared before the event, so busy no longer counts this card when the handler runs.
      i->card_ = nullptr;
      Raise(i->onAdClosed);
    });
    ads_->After(0, [self] {
      if (Interstitial* i = self.get()) Raise(i->onAdOpening);
    });
  }

  InterstitialCard* card_ = nullptr;

 private:
  HouseAds* ads_;
  bool loaded_ = false;
  bool shown_ = false;
};

HouseAds::HouseAds(const Screen& screen, Outcome outcome) noexcept
    : screen_(&screen), outcome_(outcome) {}

HouseAds::~HouseAds() = default;

void HouseAds::Attach(const Overlay& overlay, HouseCreative creative) {
  overlay_ = overlay;
  creative_ = std::move(creative);
  // The callbacks hold a bare this, so HouseAds must outlive the layer.
  layer_ = &overlay.CreateLayer("House Ads", {.onFrame = [this](double now) { Advance(now); },
                                              .onGone = [this] { Detach(); }});
}

GameObject* HouseAds::layer() const noexcept {
  return layer_;
}

// One full-screen ad at a time, video or interstitial; banners don't count.
bool HouseAds::busy() const noexcept {
  return video_ || std::any_of(interstitials_.begin(), interstitials_.end(),
                               [](const Interstitial* i) { return i->card_ != nullptr; });
}

// At now_ 10, a delay of 0.5 is due at 10.5 and runs in the first frame at or after that; a
// negative delay counts as 0.
void HouseAds::After(float seconds, std::function<void()> job) {
  jobs_.push_back({now_ + static_cast<double>(std::max(0.0f, seconds)), std::move(job)});
}

void HouseAds::Advance(double now) {
  now_ = now;
  // Jobs added while these run wait for a later frame.
  std::vector<Job> due;
  // Due jobs are moved out first, because a job that calls After would grow jobs_ under the loop.
  // They run in the order they were queued, not by due time.
  std::erase_if(jobs_, [&](Job& job) {
    if (job.due > now) return false;
    due.push_back(std::move(job));
    return true;
  });
  for (Job& job : due) job.run();
}

void HouseAds::Detach() {
  // The scene is ending and takes every card and strip with it.
  for (Banner* banner : banners_) banner->strip_ = nullptr;
  for (Interstitial* interstitial : interstitials_) interstitial->card_ = nullptr;
  video_ = nullptr;
  layer_ = nullptr;
  overlay_.reset();
  // Waiting jobs are dropped unrun, so their callers get no reply.
  jobs_.clear();
  loadedUnits_.clear();
  now_ = 0;
}

float HouseAds::PixelsPerDp() const noexcept {
  const float dpi = screen_->Dpi();
  return dpi > 0 ? dpi / kDpPerInch : 1;
}

void HouseAds::Initialize(std::function<void()> onComplete) {
  After(0, std::move(onComplete));
}

AdSize HouseAds::PortraitAnchoredAdaptiveBannerAdSize(int width) {
  const int dp =
      width == kFullWidth
          ? static_cast<int>(std::lround(static_cast<float>(screen_->Width()) / PixelsPerDp()))
          : width;
  // A screen 1080 pixels wide at 480 dpi is 360 dp, which gives 54. Widths of 320 and 800 give 48
  // and 120, held to 50 and 90.
  const int height = static_cast<int>(std::lround(static_cast<float>(dp) * kBannerShare));
  return {dp, std::clamp(height, kBannerMinDp, kBannerMaxDp)};
}

std::unique_ptr<BannerView> HouseAds::CreateBanner(std::string_view, AdSize size, AdPosition) {
  return std::make_unique<Banner>(*this, size);
}

std::unique_ptr<InterstitialAd> HouseAds::CreateInterstitial(std::string_view) {
  return std::make_unique<Interstitial>(*this);
}

void HouseAds::ShowBanner(Banner& banner) {
  if (!overlay_ || !layer_ || screen_->Height() <= 0) return;
  // Screen pixels become canvas units: 162 pixels on a screen 2400 high, with a canvas 1600 high,
  // make 108.
  const float height =
      banner.GetHeightInPixels() * overlay_->CanvasSize().y / static_cast<float>(screen_->Height());
  banner.strip_ = &OpenBannerStrip(*overlay_, *layer_, creative_, height);
}

void HouseAds::Initialize(std::string_view, bool, VideoAdInitializationListener& listener) {
  After(0, [listener = Watched<VideoAdInitializationListener>(listener)] {
    if (auto* l = listener.get()) l->OnInitializationComplete();
  });
}

void HouseAds::Load(std::string_view adUnitId, VideoAdLoadListener& listener) {
  const bool ready = loadedUnits_.contains(adUnitId);
  After(ready ? 0 : kLoadSeconds,
        [this, unit = std::string(adUnitId), listener = Watched<VideoAdLoadListener>(listener)] {
          VideoAdLoadListener* l = listener.get();
          if (!serving()) {
            if (l) l->OnAdFailedToLoad(unit, "NO_FILL", "The house has no video to offer.");
            return;
          }
          // Recorded even when the listener is gone, so a later Show of the unit can still find it
          // loaded.
          loadedUnits_.insert(unit);
          if (l) l->OnAdLoaded(unit);
        });
}

void HouseAds::Show(std::string_view adUnitId, VideoAdShowListener& listener) {
  const std::string unit(adUnitId);
  const Watched<VideoAdShowListener> watched(listener);
  if (!loadedUnits_.contains(unit) || !layer_ || busy()) {
    After(0, [unit, watched] {
      if (auto* l = watched.get()) l->OnShowFailure(unit, "NOT_READY", "No video is ready.");
    });
    return;
  }
  // Each load pays for one showing; the unit has to be loaded again before the next.
  loadedUnits_.erase(unit);
  video_ = &VideoCard::Open(*overlay_, *layer_, creative_, kVideoSeconds,
                            [this, unit, watched](ShowCompletionState state) {
                              // Cleared first, so a listener that shows another ad from here
                              // doesn't find this video still in the way.
                              video_ = nullptr;
                              if (auto* l = watched.get()) l->OnShowComplete(unit, state);
                            });
  After(0, [unit, watched] {
    if (auto* l = watched.get()) l->OnShowStart(unit);
  });
}

}  // namespace briskal
