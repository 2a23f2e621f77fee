// The banner and interstitial provider over the scriptable network: what it
// asks for, what each of its handlers does, and that the action of a show
// runs exactly once.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/game.h"
#include "services/google_mobile_ads_script.h"
#include "services/pending_action.h"
#include "tests/support/game_fixture.h"

namespace briskal {
namespace {

using ::testing::ElementsAre;
using testing::GameFixture;

// What the provider asks of the network and writes to the log.
std::vector<std::string> AdTraffic(GameFixture& fixture) {
  // Log lines and network calls come back in one list, so a comparison with ElementsAre also fixes
  // their order relative to each other.
  return fixture.calls().Matching({"bannerAds.", "banner.", "interstitial.", "log: Handle"});
}

class BannerInterstitialTest : public ::testing::Test {
 protected:
  BannerInterstitialTest() : game(fixture.Launch()), ads(*game._adMob) {}

  // The first interstitial loaded, the log cleared.
  void LoadInterstitial() {
    fixture.bannerAds().interstitial()->Load();
    fixture.calls().Clear();
  }
  // The action holds a pointer to the test object, so it must not be called after the test has
  // ended.
  std::function<void()> Counting() {
    return [this] { ++runs; };
  }

  // Must stay declared above the two references: members are initialised in this order, and both
  // references come from the launched fixture.
  GameFixture fixture;
  Game& game;
  GoogleMobileAdsScript& ads;
  int runs = 0;
};

TEST_F(BannerInterstitialTest, CreationRequestsAFullWidthBannerAtTheBottomThenAnInterstitial) {
  GameFixture fresh;
  // Only built, not launched, so the traffic below comes from creating the scene alone.
  fresh.Build();
  const std::string banner = fresh.settings().bannerAdUnitId;
  const std::string interstitial = fresh.settings().interstitialAdUnitId;
  EXPECT_THAT(
      AdTraffic(fresh),
      ElementsAre("bannerAds.Initialize", "bannerAds.CreateBanner " + banner + " 411x64 bottom",
                  "banner.LoadAd", "banner.Show", "bannerAds.CreateInterstitial " + interstitial,
                  "interstitial.LoadAd"));
  const AdRequest& request = fresh.bannerAds().interstitial()->request();
  EXPECT_TRUE(request.keywords.empty() && request.extras.empty()) << "a plain request";
}

TEST_F(BannerInterstitialTest, OnlyTheFirstBannerLoadReportsItsHeight) {
  // 1080 x 1920: a 168-pixel banner is 1137.78 * 168 / 1920 + 5 canvas units.
  fixture.bannerAds().banner()->Load();
  EXPECT_NEAR(game.BANNER_HEIGHT, 104.56, 0.01);
  // The first load clears this flag.
  EXPECT_FALSE(ads._callback_init);
  // A height that would show if it were taken: by the same sum, 300 pixels give 1137.78 * 300 /
  // 1920 + 5, about 182.78 units.
  fixture.bannerAds().bannerPixels = 300;
  fixture.bannerAds().banner()->Load();
  EXPECT_NEAR(game.BANNER_HEIGHT, 104.56, 0.01);
}

TEST_F(BannerInterstitialTest, RequestingTheBannerAgainReplacesTheOldOne) {
  // Drops the requests made at launch, so the list below holds only what the second request
  // causes.
  fixture.calls().Clear();
  ads.RequestBanner();
  // The old banner must be destroyed before its successor is created, so that two are never alive
  // together.
  EXPECT_THAT(AdTraffic(fixture),
              ElementsAre("banner.Destroy", ::testing::StartsWith("bannerAds.CreateBanner"),
                          "banner.LoadAd", "banner.Show"));
  ads.HideBanner();
  EXPECT_TRUE(fixture.calls().Contains("banner.Hide"));
}

// One network event and the complete traffic it must cause, in order. An extra call fails the test
// just as a missing one does.
struct HandlerCase {
  const char* name;
  std::function<void(GameFixture&)> event;
  std::vector<std::string> traffic;
};

class AdHandlerTest : public ::testing::TestWithParam<HandlerCase> {};

TEST_P(AdHandlerTest, LogsItsLineAndDoesItsPart) {
  GameFixture fixture;
  fixture.Launch();
  // Without this the requests made at launch would stand in front of the handler's own traffic.
  fixture.calls().Clear();
  GetParam().event(fixture);
  EXPECT_EQ(AdTraffic(fixture), GetParam().traffic);
}

// The expected traffic is put together before any fixture exists, so the unit id is read from the
// default settings.
const std::string kInterstitialUnit = DefaultGameSettings().interstitialAdUnitId;

// The banner events only log, as do the interstitial's loading and opening. Closing and failing to
// show both destroy the spent interstitial and request the next. No show comes before these
// events, so the handlers must also cope with no action waiting.
INSTANTIATE_TEST_SUITE_P(
    Events, AdHandlerTest,
    ::testing::Values(
        HandlerCase{"BannerFailedToLoad",
                    [](GameFixture& f) { f.bannerAds().banner()->FailToLoad("No fill."); },
                    {"log: HandleFailedToReceiveAd event received with message: No fill."}},
        HandlerCase{"BannerOpened",
                    [](GameFixture& f) { f.bannerAds().banner()->Open(); },
                    {"log: HandleAdOpened event received"}},
        HandlerCase{"BannerClosed",
                    [](GameFixture& f) { f.bannerAds().banner()->Close(); },
                    {"log: HandleAdClosed event received"}},
        HandlerCase{"InterstitialLoaded",
                    [](GameFixture& f) { f.bannerAds().interstitial()->Load(); },
                    {"log: HandleInterstitialLoaded event received."}},
        // Destroyed, and no new request: this network is done for the run.
        HandlerCase{"InterstitialFailedToLoad",
                    [](GameFixture& f) { f.bannerAds().interstitial()->FailToLoad("Timeout"); },
                    {"log: HandleInterstitialFailedToLoad event received with message: Timeout",
                     "interstitial.Destroy"}},
        HandlerCase{"InterstitialOpened",
                    [](GameFixture& f) { f.bannerAds().interstitial()->Open(); },
                    {"log: HandleInterstitialOpened event received"}},
        HandlerCase{"InterstitialClosed",
                    [](GameFixture& f) { f.bannerAds().interstitial()->Close(); },
                    {"log: HandleInterstitialClosed event received", "interstitial.Destroy",
                     "bannerAds.CreateInterstitial " + kInterstitialUnit, "interstitial.LoadAd"}},
        HandlerCase{
            "InterstitialFailedToShow",
            [](GameFixture& f) { f.bannerAds().interstitial()->FailToShow("Already shown"); },
            {"log: HandleInterstitialFailedToShow event received with message: Already shown",
             "interstitial.Destroy", "bannerAds.CreateInterstitial " + kInterstitialUnit,
             "interstitial.LoadAd"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BannerInterstitialTest, ALoadedInterstitialShowsAndItsActionRunsWhenItCloses) {
  LoadInterstitial();
  ASSERT_TRUE(ads.IsInterstitialReady());
  ads.ShowInterstitial(Counting());
  EXPECT_THAT(AdTraffic(fixture), ElementsAre("interstitial.Show"));
  fixture.bannerAds().interstitial()->Open();
  // Once the interstitial has opened, the limit on its appearing no longer applies; only its
  // closing may release the action.
  fixture.Run(30);
  EXPECT_EQ(runs, 0) << "an interstitial on screen keeps the caller waiting";

  fixture.bannerAds().interstitial()->Close();
  // No frame is run after Close, so the action has to run within the close event itself.
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(fixture.bannerAds().liveInterstitials(), 1u) << "a fresh one is requested at once";
  // The replacement has been requested but has not loaded yet.
  EXPECT_FALSE(ads.IsInterstitialReady());
}

TEST_F(BannerInterstitialTest, WithNoneLoadedTheActionRunsAtOnceAndANewOneIsRequested) {
  ads.ShowInterstitial(Counting());
  EXPECT_EQ(runs, 1);
  // The log still holds the requests from launch, so only its last entry is checked.
  EXPECT_EQ(AdTraffic(fixture).back(), "interstitial.LoadAd");
  EXPECT_EQ(fixture.bannerAds().liveInterstitials(), 1u) << "the one still loading is replaced";
  ads.ShowInterstitial({});  // no action: nothing to run
}

TEST_F(BannerInterstitialTest, TheActionRunsOnceEvenWhenTheNextInterstitialFailsToLoad) {
  LoadInterstitial();
  ads.ShowInterstitial(Counting());
  fixture.bannerAds().interstitial()->Open();
  fixture.bannerAds().interstitial()->Close();
  // By now this is the replacement requested by Close. Its failure must not set off the action of
  // the show before it.
  fixture.bannerAds().interstitial()->FailToLoad("No fill");
  fixture.Run(10);
  EXPECT_EQ(runs, 1);
}

TEST_F(BannerInterstitialTest, AShowThatFailsToAppearStillRunsItsActionOnce) {
  LoadInterstitial();
  ads.ShowInterstitial(Counting());
  fixture.bannerAds().interstitial()->FailToShow("Internal error");
  EXPECT_EQ(runs, 1);
  // Gives a time limit left running after the failure the chance to run the action a second time.
  fixture.Run(10);
  EXPECT_EQ(runs, 1);
}

TEST_F(BannerInterstitialTest, AShowThatNeverAppearsRunsItsActionAfterTheTimeLimit) {
  LoadInterstitial();
  ads.ShowInterstitial(Counting());
  // The two runs stand on either side of the limit: 0.1 seconds before it the action is still
  // waiting, 0.1 seconds after it has run.
  fixture.Run(PendingAction::kAppearLimit - 0.1);
  EXPECT_EQ(runs, 0);
  fixture.Run(0.2);
  EXPECT_EQ(runs, 1);

  // The network speaks up after all: the action has run already.
  fixture.bannerAds().interstitial()->Open();
  // Closing normally releases the action, so this is where a second run would show.
  fixture.bannerAds().interstitial()->Close();
  EXPECT_EQ(runs, 1);
}

TEST_F(BannerInterstitialTest, ALaterShowRunsTheActionOfAnEarlierOneStillWaiting) {
  LoadInterstitial();
  int earlier = 0;
  ads.ShowInterstitial([&] { ++earlier; });
  fixture.bannerAds().interstitial()->Open();
  // A shown interstitial cannot be shown again, so this call finds none ready. It first has to
  // settle the action still held for the earlier show, which would otherwise be lost when the new
  // one takes its place.
  ads.ShowInterstitial(Counting());  // spent: runs at once
  EXPECT_EQ(earlier, 1);
  EXPECT_EQ(runs, 1);
  fixture.Run(10);
  // The sum stays at 2 only if neither action runs again, whether by the time limit or by a late
  // event.
  EXPECT_EQ(earlier + runs, 2);
}

}  // namespace
}  // namespace briskal
