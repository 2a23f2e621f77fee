#pragma once

// The two advertising networks as the game asks things of them. Every report
// arrives on the main thread, never from inside the call that caused it, so
// a handler may freely start the next request or drop the handle that spoke.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/lifeline.h"

namespace briskal {

// ---- The banner and interstitial network ----------------------------------

// A banner's size in density-independent pixels (160 to the inch).
struct AdSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const AdSize&, const AdSize&) = default;
};

// The width that asks for the whole width of the screen.
inline constexpr int kFullWidth = -1;

enum class AdPosition { kTop, kBottom };

// What an advertisement is asked for with.
struct AdRequest {
  std::vector<std::string> keywords;
  std::vector<std::pair<std::string, std::string>> extras;
};

// A banner on screen. Dropping the handle destroys the banner.
class BannerView {
 public:
  virtual ~BannerView() = default;

  std::function<void()> onAdLoaded;
  std::function<void(std::string_view message)> onAdFailedToLoad;
  std::function<void()> onAdOpening;  // the player opened what it advertises
  std::function<void()> onAdClosed;   // and came back

  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  [[nodiscard]] virtual float GetHeightInPixels() const = 0;
};

// One full-screen advertisement, shown at most once. Dropping the handle
// destroys it.
class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;

  std::function<void()> onAdLoaded;
  std::function<void(std::string_view message)> onAdFailedToLoad;
  std::function<void()> onAdOpening;
  std::function<void()> onAdClosed;
  // The network could not put a loaded advertisement on screen.
  std::function<void(std::string_view message)> onAdFailedToShow;

  virtual void LoadAd(const AdRequest& request) = 0;
  [[nodiscard]] virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

// How a network raises a handle's event: on a copy, since the handler may
// destroy the handle, and the event with it, before it returns.
template <class Event, class... Args>
void Raise(const Event& event, Args&&... args) {
  if (!event) return;
  const Event copy = event;
  copy(std::forward<Args>(args)...);
}

class BannerAdNetwork {
 public:
  virtual ~BannerAdNetwork() = default;
  virtual void Initialize(std::function<void()> onComplete) = 0;
  // The adaptive banner anchored to an edge of a portrait screen, for a width
  // in density-independent pixels; kFullWidth asks for the screen's width.
  [[nodiscard]] virtual AdSize PortraitAnchoredAdaptiveBannerAdSize(int width) = 0;
  [[nodiscard]] virtual std::unique_ptr<BannerView> CreateBanner(std::string_view adUnitId,
                                                                 AdSize size,
                                                                 AdPosition position) = 0;
  [[nodiscard]] virtual std::unique_ptr<InterstitialAd> CreateInterstitial(
      std::string_view adUnitId) = 0;
};

// ---- The video network ----------------------------------------------------

// The listeners below carry a Lifeline: a listener may go before its request
// is answered, and a network that keeps it Watched then tells it nothing.

class VideoAdInitializationListener : public Lifeline {
 public:
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(std::string_view error, std::string_view message) = 0;

 protected:
  ~VideoAdInitializationListener() = default;
};

class VideoAdLoadListener : public Lifeline {
 public:
  virtual void OnAdLoaded(std::string_view adUnitId) = 0;
  virtual void OnAdFailedToLoad(std::string_view adUnitId, std::string_view error,
                                std::string_view message) = 0;

 protected:
  ~VideoAdLoadListener() = default;
};

enum class ShowCompletionState { kSkipped, kCompleted, kUnknown };

class VideoAdShowListener : public Lifeline {
 public:
  virtual void OnShowFailure(std::string_view adUnitId, std::string_view error,
                             std::string_view message) = 0;
  virtual void OnShowStart(std::string_view adUnitId) = 0;
  virtual void OnShowClick(std::string_view adUnitId) = 0;
  virtual void OnShowComplete(std::string_view adUnitId, ShowCompletionState state) = 0;

 protected:
  ~VideoAdShowListener() = default;
};

// Ad units are loaded and shown by id; a shown unit must be loaded again
// before it can show once more.
class VideoAdNetwork {
 public:
  virtual ~VideoAdNetwork() = default;
  virtual void Initialize(std::string_view gameId, bool testMode,
                          VideoAdInitializationListener& listener) = 0;
  virtual void Load(std::string_view adUnitId, VideoAdLoadListener& listener) = 0;
  virtual void Show(std::string_view adUnitId, VideoAdShowListener& listener) = 0;
};

}  // namespace briskal
