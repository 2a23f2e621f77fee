/*
 * Declares a component that is its own listener: it passes itself to the video network with each
 * request, and the answers come back through the overrides. These record progress in the flags and
 * settle the caller's action through the PendingAction.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/component.h"
#include "platform/ad_networks.h"
#include "platform/runtime_platform.h"
#include "services/pending_action.h"

namespace briskal {

// The video provider, the fallback interstitial: loaded once after the
// network starts and again after every completed show.
class VideoAdsScript final : public Component,
                             public VideoAdInitializationListener,
                             public VideoAdLoadListener,
                             public VideoAdShowListener {
 public:
  VideoAdsScript(VideoAdNetwork& network, RuntimePlatform platform, std::string androidGameId,
                 std::string iOSGameId, bool testMode);

  std::string _androidGameId;
  std::string _iOSGameId;
  bool _testMode = false;
  std::string _androidAdUnitId = "Android_Interstitial";
  std::string _iOsAdUnitId = "iOS_Interstitial";
  // This and _adUnitId stay empty until OnCreate chooses from the pairs above; every platform but
  // the iPhone gets the Android ones.
  std::string _gameId;
  std::string _adUnitId;
  bool _isInitialized = false;
  // Game::ShowInterstitial reads this before it chooses the video.
  bool _isLoaded = false;
  bool _isAutoLoad = false;
  // What to run when the current show ends.
  PendingAction _callback{*this};

  [[nodiscard]] bool IsLoaded() const noexcept { return _isLoaded; }

  void InitializeAds(bool autoLoad);
  void LoadAd();
  // Does not test _isLoaded, so callers check first. If the video neither starts nor fails within
  // five seconds, `callback` runs anyway.
  void ShowAd(std::function<void()> callback);

  void OnInitializationComplete() override;
  void OnInitializationFailed(std::string_view error, std::string_view message) override;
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

 private:
  // Not owned: the network must outlive this component.
  VideoAdNetwork* network_;
  RuntimePlatform platform_;
};

}  // namespace briskal
