/*
 * Runs one network's banner and interstitial and turns the network's events into the game's
 * callbacks. InitAds starts both. The interstitial then goes round a cycle: RequestInterstitial
 * loads one, ShowInterstitial leaves the caller's action in _callback and shows it, and the close
 * or show-failure handler drops it, runs the action and requests the next. The banner's first
 * successful load hands its height to the callback given to InitAds.
 */
#include "services/google_mobile_ads_script.h"

#include <string>
#include <utility>

#include "engine/debug_log.h"

namespace briskal {
namespace {

void Report(std::string_view line) {
  DebugLog::Message(line);
}

void Report(std::string_view line, std::string_view message) {
  DebugLog::Message(std::string(line) + std::string(message));
}

}  // namespace

GoogleMobileAdsScript::GoogleMobileAdsScript(BannerAdNetwork& network, std::string bannerAdUnitId,
                                             std::string interstitialAdUnitId)
    : network_(&network),
      bannerAdUnitId_(std::move(bannerAdUnitId)),
      interstitialAdUnitId_(std::move(interstitialAdUnitId)) {}

void GoogleMobileAdsScript::InitAds(std::function<void(float)> callback) {
  // The network's completion tells nothing the game acts on.
  network_->Initialize([] {});
  // Stored before the banner is requested, so that a load reported straight away already finds its
  // receiver.
  _callback_init = std::move(callback);
  RequestBanner();
  RequestInterstitial();
}

void GoogleMobileAdsScript::RequestBanner() {
  // The old banner is destroyed before the new one is created, so two never exist side by side.
  bannerView.reset();
  const AdSize size = network_->PortraitAnchoredAdaptiveBannerAdSize(kFullWidth);
  bannerView = network_->CreateBanner(bannerAdUnitId_, size, AdPosition::kBottom);
  if (!bannerView) return;
  // The handlers are set before LoadAd, so no event of the load can come too early for them.
  bannerView->onAdLoaded = [this] { HandleAdLoaded(); };
  bannerView->onAdFailedToLoad = [this](std::string_view message) {
    HandleAdFailedToLoad(message);
  };
  bannerView->onAdOpening = [this] { HandleAdOpened(); };
  bannerView->onAdClosed = [this] { HandleAdClosed(); };
  bannerView->LoadAd(CreateAdRequest());
  bannerView->Show();
}

void GoogleMobileAdsScript::RequestInterstitial() {
  // The old interstitial goes only once the new one has been created. With a null result none is
  // held, and IsInterstitialReady is false.
  interstitial = network_->CreateInterstitial(interstitialAdUnitId_);
  if (!interstitial) return;
  interstitial->onAdLoaded = [this] { HandleInterstitialLoaded(); };
  interstitial->onAdFailedToLoad = [this](std::string_view message) {
    HandleInterstitialFailedToLoad(message);
  };
  interstitial->onAdOpening = [this] { HandleInterstitialOpened(); };
  interstitial->onAdClosed = [this] { HandleInterstitialClosed(); };
  interstitial->onAdFailedToShow = [this](std::string_view message) {
    HandleInterstitialFailedToShow(message);
  };
  interstitial->LoadAd(CreateAdRequest());
}

AdRequest GoogleMobileAdsScript::CreateAdRequest() {
  return AdRequest{};
}

bool GoogleMobileAdsScript::IsInterstitialReady() const {
  return interstitial && interstitial->IsLoaded();
}

void GoogleMobileAdsScript::ShowInterstitial(std::function<void()> callback) {
  // An earlier show still waiting for its end is done with now: its action
  // runs rather than being lost.
  _callback.Run();
  if (IsInterstitialReady()) {
    _callback.Begin(std::move(callback));
    interstitial->Show();
    return;
  }
  // Nothing can be shown, so the caller goes on at once. An interstitial still loading also counts
  // as not ready and is replaced by the request below.
  if (callback) callback();
  RequestInterstitial();
}

void GoogleMobileAdsScript::HideBanner() {
  if (bannerView) bannerView->Hide();
}

void GoogleMobileAdsScript::HandleAdLoaded() {
  if (!_callback_init || !bannerView) return;
  // Emptied before the call, so a later load returns at the check above and the height is reported
  // once.
  const auto report = std::exchange(_callback_init, {});
  report(bannerView->GetHeightInPixels());
}

void GoogleMobileAdsScript::HandleAdFailedToLoad(std::string_view message) {
  Report("HandleFailedToReceiveAd event received with message: ", message);
}

void GoogleMobileAdsScript::HandleAdOpened() {
  Report("HandleAdOpened event received");
}

void GoogleMobileAdsScript::HandleAdClosed() {
  Report("HandleAdClosed event received");
}

void GoogleMobileAdsScript::HandleInterstitialLoaded() {
  Report("HandleInterstitialLoaded event received.");
}

void GoogleMobileAdsScript::HandleInterstitialFailedToLoad(std::string_view message) {
  Report("HandleInterstitialFailedToLoad event received with message: ", message);
  // The network offers no further interstitial this run: no new request.
  interstitial.reset();
  _callback.Run();
}

void GoogleMobileAdsScript::HandleInterstitialOpened() {
  Report("HandleInterstitialOpened event received");
  // Without this the five-second limit would run the action while the advertisement is still on
  // screen.
  _callback.Appeared();
}

void GoogleMobileAdsScript::HandleInterstitialClosed() {
  Report("HandleInterstitialClosed event received");
  // Dropped before the action runs: an action that asks for another show finds IsInterstitialReady
  // false.
  interstitial.reset();
  _callback.Run();
  RequestInterstitial();
}

void GoogleMobileAdsScript::HandleInterstitialFailedToShow(std::string_view message) {
  Report("HandleInterstitialFailedToShow event received with message: ", message);
  // A shown interstitial is spent, whether it appeared or not: as after a close.
  interstitial.reset();
  _callback.Run();
  RequestInterstitial();
}

}  // namespace briskal
