// The game's choice of interstitial: the banner network's when it has one
// ready, else the video fallback's, else none, and the caller's action runs
// exactly once in every case.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/game.h"
#include "services/google_mobile_ads_script.h"
#include "services/video_ads_script.h"
#include "tests/support/game_fixture.h"

namespace briskal {
namespace {

using testing::GameFixture;

constexpr const char* kVideoUnit = "Android_Interstitial";

// Loaded and enabled are set apart for each provider, since a provider is chosen only when both
// hold.
struct ChoiceCase {
  const char* name;
  bool interstitialLoaded;
  bool adMobEnabled;
  bool videoLoaded;
  bool videoEnabled;
  const char* shown;  // the call that shows it; null: the action runs at once
};

class ShowInterstitialTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ShowInterstitialTest, TakesTheFirstReadyProvider) {
  const ChoiceCase& c = GetParam();
  GameFixture fixture;
  Game& game = fixture.Launch();
  if (c.interstitialLoaded) fixture.bannerAds().interstitial()->Load();
  // The start has to come before the load: the video provider requests its unit only once its
  // network has started.
  fixture.videoAds().CompleteInitialization();
  if (c.videoLoaded) fixture.videoAds().CompleteLoad(kVideoUnit);
  // Switched off only after the loads, so a disabled provider may still hold a loaded ad, as in
  // BannerNetworkDisabled, and has to be passed over all the same.
  game._adMob->SetEnabled(c.adMobEnabled);
  game._videoAds->SetEnabled(c.videoEnabled);
  fixture.calls().Clear();

  int runs = 0;
  game.ShowInterstitial([&] { ++runs; });
  const auto shows = fixture.calls().Matching({"interstitial.Show", "videoAds.Show"});
  // In the rows with no provider the action must already have run when ShowInterstitial returns,
  // and there is no show to end.
  if (!c.shown) {
    EXPECT_TRUE(shows.empty());
    EXPECT_EQ(runs, 1) << "nothing to show: the action runs at once";
    return;
  }
  EXPECT_EQ(shows, std::vector<std::string>{c.shown});
  EXPECT_EQ(runs, 0) << "the action waits for the end of the show";

  // The show ends as each provider's network reports it.
  if (std::string(c.shown) == "interstitial.Show") {
    fixture.bannerAds().interstitial()->Open();
    fixture.bannerAds().interstitial()->Close();
  } else {
    fixture.videoAds().StartShow(kVideoUnit);
    // Skipped on purpose: the caller's action does not depend on the video being watched to its
    // end.
    fixture.videoAds().CompleteShow(kVideoUnit, ShowCompletionState::kSkipped);
  }
  // Lets time pass after the end of the show, so that a second run from a leftover time limit
  // would be counted.
  fixture.Run(10);
  EXPECT_EQ(runs, 1);
}

// Kept at namespace scope because the rows below store its c_str(); the string must outlive the
// tests and stay unchanged.
const std::string kVideoShow = std::string("videoAds.Show ") + kVideoUnit;

// For example, BannerNetworkDisabled has its interstitial loaded but AdMob off, so the video is
// shown; VideoFallbackDisabled has only a video loaded and that provider off, so nothing is shown
// and `shown` is null.
INSTANTIATE_TEST_SUITE_P(
    Providers, ShowInterstitialTest,
    ::testing::Values(
        ChoiceCase{"BothReadyTheBannerNetworkFirst", true, true, true, true, "interstitial.Show"},
        ChoiceCase{"OnlyTheBannerNetwork", true, true, false, true, "interstitial.Show"},
        ChoiceCase{"OnlyTheVideoFallback", false, true, true, true, kVideoShow.c_str()},
        ChoiceCase{"BannerNetworkDisabled", true, false, true, true, kVideoShow.c_str()},
        ChoiceCase{"NoneReady", false, true, false, true, nullptr},
        ChoiceCase{"VideoFallbackDisabled", false, true, true, false, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain TEST can share this name because the table's suite is registered with its prefix, as
// Providers/ShowInterstitialTest.
TEST(ShowInterstitialTest, AfterAFailedInterstitialLoadOnlyTheVideoFallbackIsLeft) {
  GameFixture fixture;
  Game& game = fixture.Launch();
  fixture.bannerAds().interstitial()->FailToLoad("No fill");
  fixture.calls().Clear();

  int runs = 0;
  game.ShowInterstitial([&] { ++runs; });
  EXPECT_EQ(runs, 1) << "no video loaded either";

  // The video network starts only now, which is why the call above found no provider and ran its
  // action at once.
  fixture.videoAds().CompleteInitialization();
  for (int show = 0; show < 3; ++show) {
    // Each round needs a fresh load, since a completed show uses up the loaded video.
    fixture.videoAds().CompleteLoad(kVideoUnit);
    game.ShowInterstitial([&] { ++runs; });
    fixture.videoAds().StartShow(kVideoUnit);
    fixture.videoAds().CompleteShow(kVideoUnit, ShowCompletionState::kCompleted);
  }
  // One immediate run from the call without a provider, plus one for each of the three shows: 1 +
  // 3 = 4.
  EXPECT_EQ(runs, 4);
  EXPECT_EQ(fixture.calls().Matching({"videoAds.Show"}).size(), 3u);
  EXPECT_FALSE(fixture.calls().Contains("bannerAds.CreateInterstitial"))
      << "the banner network is not asked again this run";
  EXPECT_FALSE(fixture.calls().Contains("interstitial."));
}

// Covers both paths, at once with nothing loaded and after the show with an interstitial loaded.
// Calling an empty std::function throws std::bad_function_call, so the test passes by getting to
// its end.
TEST(ShowInterstitialTest, AnEmptyActionIsFine) {
  GameFixture fixture;
  Game& game = fixture.Launch();
  game.ShowInterstitial({});
  fixture.bannerAds().interstitial()->Load();
  game.ShowInterstitial({});
  fixture.bannerAds().interstitial()->Close();
  fixture.Run(10);
}

}  // namespace
}  // namespace briskal
