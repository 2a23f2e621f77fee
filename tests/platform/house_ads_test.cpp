// The house ad networks on a scene of their own, through their interfaces:
// sizes, timing, the order of reports and what happens when a party is gone.

#include "platform/house_ads/house_ads.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "platform/desktop_resources.h"
#include "tests/support/frames.h"
#include "tests/support/service_doubles.h"

namespace briskal {
namespace {

using testing::FixedScreen;
using testing::kFrame;

// One row of the banner size table: screen width in pixels, density, the width asked for, and the
// size expected in dp.
struct SizeCase {
  int screenWidth;
  float dpi;
  int width;  // asked for
  AdSize size;
};

TEST(HouseAdsSizeTest, TheAnchoredBannerIsFifteenPercentOfTheWidthWithinItsBounds) {
  // A dp is 1/160 inch, so 1080 px at 420 dpi is 1080 * 160 / 420 = 411 dp, and 15% of that rounds
  // to 62. At 326 dpi, 640 px is 314 dp, whose 15% is 47 and is raised to 50. For 2048 dp the
  // share would be 307, which is cut to 90.
  const SizeCase cases[] = {
      {1080, 420, kFullWidth, {411, 62}},   // a tall phone
      {640, 326, kFullWidth, {314, 50}},    // the design screen: held at the least
      {2048, 160, kFullWidth, {2048, 90}},  // a wide window: held at the most
      {1080, 420, 400, {400, 60}},          // a width asked for in dp
      {1080, 0, kFullWidth, {1080, 90}},    // no density known: one pixel a dp
  };
  for (const SizeCase& c : cases) {
    const FixedScreen screen(c.screenWidth, 1920, c.dpi);
    HouseAds ads(screen, HouseAds::Outcome::kServe);
    EXPECT_EQ(ads.PortraitAnchoredAdaptiveBannerAdSize(c.width), c.size)
        << c.screenWidth << " px at " << c.dpi << " dpi";
  }
}

// Records every report of the video network as a line.
class VideoListener final : public VideoAdInitializationListener,
                            public VideoAdLoadListener,
                            public VideoAdShowListener {
 public:
  // Lines stand in the order the reports arrive. A bare "started" is the network's initialization,
  // while "started unit" is a video beginning, so the two cannot be confused in an expected list.
  std::vector<std::string> heard;
  void OnInitializationComplete() override { heard.emplace_back("started"); }
  void OnInitializationFailed(std::string_view, std::string_view) override {
    heard.emplace_back("start failed");
  }
  void OnAdLoaded(std::string_view unit) override {
    heard.push_back("loaded " + std::string(unit));
  }
  // The error's name is kept and its message dropped, so the tests do not depend on the wording.
  void OnAdFailedToLoad(std::string_view unit, std::string_view error, std::string_view) override {
    heard.push_back("load failed " + std::string(unit) + " " + std::string(error));
  }
  void OnShowFailure(std::string_view unit, std::string_view error, std::string_view) override {
    heard.push_back("show failed " + std::string(unit) + " " + std::string(error));
  }
  void OnShowStart(std::string_view unit) override {
    heard.push_back("started " + std::string(unit));
  }
  // A click adds no line to the list.
  void OnShowClick(std::string_view) override {}
  void OnShowComplete(std::string_view unit, ShowCompletionState state) override {
    heard.push_back("ended " + std::string(unit) +
                    (state == ShowCompletionState::kCompleted ? " completed" : " skipped"));
  }
};

class HouseAdsTest : public ::testing::Test {
 protected:
  // The outcome is fixed when the ads are built, so a derived fixture has to choose it through
  // this constructor.
  explicit HouseAdsTest(HouseAds::Outcome outcome = HouseAds::Outcome::kServe)
      : ads(screen, outcome), scene(std::make_unique<Scene>()) {}

  // Kept out of the constructor so that a test can make requests before there is a scene to draw
  // on.
  void Attach() { ads.Attach(Overlay(*scene, resources, {}), HouseCreative{}); }
  // Steps sixty frames for each second. Adding 0.5 rounds to the nearest frame, so 0.2 seconds is
  // 12 steps even if the product falls just under 12.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) scene->Step(kFrame);
  }

  // The order of these members matters. The ads are built from the screen, so it comes first. At
  // the end the listener goes first, then the scene, and the ads outlive both.
  FixedScreen screen{1080, 1920, 420};
  DesktopResources resources{DesktopResources::DefaultAssetsDir()};
  HouseAds ads;
  std::unique_ptr<Scene> scene;
  VideoListener listener;
};

TEST_F(HouseAdsTest, RequestsMadeBeforeTheAttachmentWaitForIt) {
  ads.Initialize("1", false, listener);
  ads.Load("unit", listener);
  // The scene runs for 200 frames, yet even the initialization is not reported, because nothing
  // has been attached to it.
  for (int i = 0; i < 200; ++i) scene->Step(kFrame);
  EXPECT_TRUE(listener.heard.empty());
  Attach();
  Run(HouseAds::kLoadSeconds + 0.1);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"started", "loaded unit"}));
}

TEST_F(HouseAdsTest, AVideoIsLoadedAfterAMomentAndAShowSpendsIt) {
  Attach();
  ads.Load("unit", listener);
  // Stopping 0.1 seconds short and then running 0.2 more puts the report between 0.1 seconds
  // before and 0.1 seconds after kLoadSeconds.
  Run(HouseAds::kLoadSeconds - 0.1);
  EXPECT_TRUE(listener.heard.empty()) << "not loaded yet";
  Run(0.2);
  ASSERT_EQ(listener.heard, std::vector<std::string>{"loaded unit"});

  // Reports come from a later scene step, so a caller is never called back while still inside
  // Show.
  ads.Show("unit", listener);
  EXPECT_EQ(listener.heard.size(), 1u) << "no report from inside the call";
  Run(HouseAds::kVideoSeconds + 0.1);
  EXPECT_EQ(listener.heard,
            (std::vector<std::string>{"loaded unit", "started unit", "ended unit completed"}));

  ads.Show("unit", listener);
  scene->Step(kFrame);
  EXPECT_EQ(listener.heard.back(), "show failed unit NOT_READY") << "spent: load it again";
}

// Both videos are loaded, and the second Show comes before any frame has passed. The first request
// already holds the place, so "b" is refused as NOT_READY although its load succeeded.
TEST_F(HouseAdsTest, OneAdvertisementAtATime) {
  Attach();
  ads.Load("a", listener);
  ads.Load("b", listener);
  Run(HouseAds::kLoadSeconds + 0.1);
  ads.Show("a", listener);
  ads.Show("b", listener);
  scene->Step(kFrame);
  EXPECT_EQ(listener.heard.back(), "show failed b NOT_READY");
  EXPECT_NE(scene->Find("House Video"), nullptr);
}

TEST_F(HouseAdsTest, AListenerThatIsGoneHearsNothing) {
  Attach();
  auto gone = std::make_unique<VideoListener>();
  ads.Load("unit", *gone);
  // The listener is destroyed while its load is still pending.
  gone.reset();
  Run(HouseAds::kLoadSeconds + 0.1);  // would crash on a dangling listener
  ads.Load("unit", listener);
  // One frame is far less than the loading time, so this prompt report shows that the first load
  // finished although nobody heard of it.
  scene->Step(kFrame);
  EXPECT_EQ(listener.heard, std::vector<std::string>{"loaded unit"}) << "loaded all the same";
}

// The interstitial's handle governs its card on the scene: letting go of the handle while the card
// is up removes it by the next step. Show spends the loaded advertisement at once, but onAdOpening
// waits for a frame.
TEST_F(HouseAdsTest, DroppingAShownInterstitialTakesItsCardAway) {
  Attach();
  auto interstitial = ads.CreateInterstitial("unit");
  int opened = 0;
  interstitial->onAdOpening = [&] { ++opened; };
  interstitial->LoadAd({});
  Run(HouseAds::kLoadSeconds + 0.1);
  ASSERT_TRUE(interstitial->IsLoaded());
  interstitial->Show();
  EXPECT_FALSE(interstitial->IsLoaded()) << "shown once only";
  EXPECT_EQ(opened, 0) << "no report from inside the call";
  scene->Step(kFrame);
  EXPECT_EQ(opened, 1);
  ASSERT_NE(scene->Find("House Interstitial"), nullptr);
  interstitial.reset();
  scene->Step(kFrame);
  EXPECT_EQ(scene->Find("House Interstitial"), nullptr);
}

TEST_F(HouseAdsTest, AnInterstitialThatIsNotReadyFailsToShow) {
  Attach();
  auto interstitial = ads.CreateInterstitial("unit");
  std::string failure;
  interstitial->onAdFailedToShow = [&](std::string_view message) { failure = message; };
  // Nothing was loaded. The refusal is reported on the next step, just as a success would be, and
  // no card is put up.
  interstitial->Show();
  EXPECT_TRUE(failure.empty());
  scene->Step(kFrame);
  EXPECT_EQ(failure, "No interstitial is ready.");
  EXPECT_EQ(scene->Find("House Interstitial"), nullptr);
}

// There are no expectations on the result here: the test passes by reaching its end. The scene
// goes while the handles, the ads and the listener are still alive, and the fixture is then torn
// down without a scene.
TEST_F(HouseAdsTest, TheSceneMayEndWhileAdvertisementsAreUp) {
  Attach();
  auto banner = ads.CreateBanner("b", ads.PortraitAnchoredAdaptiveBannerAdSize(kFullWidth),
                                 AdPosition::kBottom);
  auto interstitial = ads.CreateInterstitial("i");
  banner->LoadAd({});
  banner->Show();
  interstitial->LoadAd({});
  ads.Load("unit", listener);
  Run(HouseAds::kLoadSeconds + 0.1);
  interstitial->Show();
  ads.Show("unit", listener);
  scene->Step(kFrame);
  scene.reset();
  // The handles outlive the scene; dropping them touches nothing of it.
  banner.reset();
  interstitial.reset();
}

// The same fixture with ads that have nothing to serve.
class FailingHouseAdsTest : public HouseAdsTest {
 protected:
  FailingHouseAdsTest() : HouseAdsTest(HouseAds::Outcome::kFail) {}
};

TEST_F(FailingHouseAdsTest, EveryLoadFailsAfterItsMomentAndEveryShowFails) {
  Attach();
  auto banner = ads.CreateBanner("b", {411, 62}, AdPosition::kBottom);
  std::string bannerFailure;
  banner->onAdFailedToLoad = [&](std::string_view message) { bannerFailure = message; };
  banner->LoadAd({});
  banner->Show();
  // Initialization still succeeds under kFail; it is loads that fail, after the same wait as a
  // good one. The show then finds nothing ready, which gives the three lines in this order.
  ads.Initialize("1", false, listener);
  ads.Load("unit", listener);
  Run(HouseAds::kLoadSeconds + 0.1);
  EXPECT_EQ(bannerFailure, "The house has no banner to offer.");
  EXPECT_EQ(scene->Find("House Banner"), nullptr);
  ads.Show("unit", listener);
  scene->Step(kFrame);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"started", "load failed unit NO_FILL",
                                                      "show failed unit NOT_READY"}));
}

}  // namespace
}  // namespace briskal
