#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/component.h"
#include "platform/ad_networks.h"
#include "platform/runtime_platform.h"

namespace briskal {

// The video provider, the fallback interstitial.
class VideoAdsScript final : public Component, public VideoAdInitializationListener {
 public:
  VideoAdsScript(VideoAdNetwork& network, RuntimePlatform platform, std::string androidGameId,
                 std::string iOSGameId, bool testMode)
      : _androidGameId(std::move(androidGameId)),
        _iOSGameId(std::move(iOSGameId)),
        _testMode(testMode),
        network_(&network),
        platform_(platform) {}

  std::string _androidGameId;
  std::string _iOSGameId;
  bool _testMode = false;
  std::string _androidAdUnitId = "Android_Interstitial";
  std::string _iOsAdUnitId = "iOS_Interstitial";
  std::string _gameId;
  std::string _adUnitId;
  bool _isInitialized = false;
  bool _isLoaded = false;
  bool _isAutoLoad = false;
  std::function<void()> _callback;

  [[nodiscard]] bool IsLoaded() const noexcept { return _isLoaded; }

  void InitializeAds(bool autoLoad);
  void OnInitializationComplete() override;
  void OnInitializationFailed(std::string_view error, std::string_view message) override;

 protected:
  void OnCreate() override;

 private:
  VideoAdNetwork* network_;
  RuntimePlatform platform_;
};

}  // namespace briskal
