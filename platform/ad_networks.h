#pragma once

#include <functional>
#include <string_view>

namespace briskal {

// The banner and interstitial advertising network. Every report arrives on
// the main thread.
class BannerAdNetwork {
 public:
  virtual ~BannerAdNetwork() = default;
  // The completion may run before this returns.
  virtual void Initialize(std::function<void()> onComplete) = 0;
};

// Receives the outcome of a video network's initialisation.
class VideoAdInitializationListener {
 public:
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(std::string_view error, std::string_view message) = 0;

 protected:
  ~VideoAdInitializationListener() = default;
};

// The video advertising network. Every report arrives on the main thread; the
// listener must outlive the request.
class VideoAdNetwork {
 public:
  virtual ~VideoAdNetwork() = default;
  virtual void Initialize(std::string_view gameId, bool testMode,
                          VideoAdInitializationListener& listener) = 0;
};

}  // namespace briskal
