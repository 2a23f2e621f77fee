// The video provider, the fallback interstitial, over the scriptable network.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game.h"
#include "services/pending_action.h"
#include "services/video_ads_script.h"
#include "tests/support/game_fixture.h"

namespace briskal {
namespace {

using ::testing::ElementsAre;
using testing::GameFixture;
using ::testing::IsEmpty;

constexpr const char* kVideoInterstitialUnit = "Android_Interstitial";

// Launches the game and works on its own video provider. The network has not reported its start
// yet, so each test decides whether and when it does.
class VideoAdsTest : public ::testing::Test {
 protected:
  VideoAdsTest() : game(fixture.Launch()), video(*game._videoAds) {}

  // Takes every call to the video network, so the exact lists below also rule out extra requests.
  std::vector<std::string> Requests() { return fixture.calls().Matching({"videoAds."}); }
  // Brings the provider to the state with a video ready, start first and load second, then clears
  // the log so that Requests() holds only what the test itself causes.
  void LoadVideo() {
    fixture.videoAds().CompleteInitialization();
    fixture.videoAds().CompleteLoad(kVideoInterstitialUnit);
    fixture.calls().Clear();
  }

  // The order of these three is needed: `game` is bound to the result of `fixture.Launch()`, and
  // `video` to a member of `game`.
  GameFixture fixture;
  Game& game;
  VideoAdsScript& video;
  int runs = 0;
};

TEST_F(VideoAdsTest, LoadsItsUnitOnceTheNetworkHasStarted) {
  fixture.calls().Clear();
  video.LoadAd();
  EXPECT_THAT(Requests(), IsEmpty()) << "not before the network has started";

  fixture.videoAds().CompleteInitialization();
  EXPECT_TRUE(video._isInitialized);
  // Exactly one load, though LoadAd was also called before the start: that early call is dropped,
  // not kept for later.
  EXPECT_THAT(Requests(), ElementsAre(std::string("videoAds.Load ") + kVideoInterstitialUnit));
  fixture.videoAds().FailLoad(kVideoInterstitialUnit, "NO_FILL", "no fill");
  EXPECT_FALSE(video.IsLoaded()) << "a failed load changes nothing";
  // The network may still deliver after a failure, and the provider takes the late answer.
  fixture.videoAds().CompleteLoad(kVideoInterstitialUnit);
  EXPECT_TRUE(video.IsLoaded());
}

TEST_F(VideoAdsTest, WithoutAutoLoadItWaitsForLoadAd) {
  // Initializes again with automatic loading off, in place of the setting from the launch, so the
  // start alone requests nothing.
  video.InitializeAds(false);
  fixture.calls().Clear();
  fixture.videoAds().CompleteInitialization();
  EXPECT_THAT(Requests(), IsEmpty());
  video.LoadAd();
  EXPECT_THAT(Requests(), ElementsAre(std::string("videoAds.Load ") + kVideoInterstitialUnit));
}

TEST_F(VideoAdsTest, AFailedStartLeavesItUnloadedForGood) {
  fixture.videoAds().FailInitialization("INTERNAL_ERROR", "no network");
  EXPECT_FALSE(video._isInitialized);
  fixture.calls().Clear();
  // Asked by hand and then given time, the provider still sends no request, because a load depends
  // on `_isInitialized`.
  video.LoadAd();
  fixture.Run(10);
  EXPECT_THAT(Requests(), IsEmpty()) << "no retry";
  EXPECT_FALSE(video.IsLoaded());
}

TEST_F(VideoAdsTest, AnswersAboutOtherUnitsAreIgnored) {
  LoadVideo();
  video.OnAdLoaded("Android_Rewarded");
  // The action is now pending, so an answer about another unit would show up as a run if it were
  // taken for this show's.
  video.ShowAd([this] { ++runs; });
  video.OnShowComplete("Android_Rewarded", ShowCompletionState::kCompleted);
  video.OnShowFailure("Android_Rewarded", "NOT_READY", "not ready");
  EXPECT_EQ(runs, 0);
  // A completion for this unit would have cleared the flag; one for another unit must leave it.
  EXPECT_TRUE(video.IsLoaded());
}

// Adds the completion state as a parameter, so every way a show can complete is held to the same
// result.
class VideoShowEndTest : public VideoAdsTest,
                         public ::testing::WithParamInterface<ShowCompletionState> {};

TEST_P(VideoShowEndTest, AnEndedShowRunsTheActionOnceAndLoadsTheNext) {
  LoadVideo();
  video.ShowAd([this] { ++runs; });
  fixture.videoAds().StartShow(kVideoInterstitialUnit);
  fixture.videoAds().ClickShow(kVideoInterstitialUnit);
  // The start and a click on the ad are not the end of the show, so the action still waits.
  EXPECT_EQ(runs, 0);
  fixture.videoAds().CompleteShow(kVideoInterstitialUnit, GetParam());
  EXPECT_EQ(runs, 1);
  // The show has used up the video. The next one is requested below but not delivered yet, so the
  // flag stays false.
  EXPECT_FALSE(video.IsLoaded());
  EXPECT_THAT(Requests(), ElementsAre(std::string("videoAds.Show ") + kVideoInterstitialUnit,
                                      std::string("videoAds.Load ") + kVideoInterstitialUnit));
  // A repeated completion finds no action pending, and the time that follows brings no late run
  // either, so the count stays at 1.
  fixture.videoAds().CompleteShow(kVideoInterstitialUnit, GetParam());
  fixture.Run(10);
  EXPECT_EQ(runs, 1);
}

INSTANTIATE_TEST_SUITE_P(States, VideoShowEndTest,
                         ::testing::Values(ShowCompletionState::kCompleted,
                                           ShowCompletionState::kSkipped,
                                           ShowCompletionState::kUnknown),
                         [](const auto& info) {
                           // Turns the state into the test's name, which must be unique within the
                           // suite. There is no default label, so a compiler can warn when a state
                           // is added; kUnknown leaves the switch for the return below it.
                           switch (info.param) {
                             case ShowCompletionState::kCompleted:
                               return std::string("Completed");
                             case ShowCompletionState::kSkipped:
                               return std::string("Skipped");
                             case ShowCompletionState::kUnknown:
                               break;
                           }
                           return std::string("Unknown");
                         });

// A failed show differs from a completed one in two ways: the loaded flag stays set and no new
// load is requested. The caller's action runs in both.
TEST_F(VideoAdsTest, AFailedShowRunsTheActionAndKeepsTheLoadedFlag) {
  LoadVideo();
  video.ShowAd([this] { ++runs; });
  fixture.videoAds().FailShow(kVideoInterstitialUnit, "INTERNAL_ERROR", "could not show");
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(video.IsLoaded());
  EXPECT_THAT(Requests(), ElementsAre(std::string("videoAds.Show ") + kVideoInterstitialUnit))
      << "no reload";
}

TEST_F(VideoAdsTest, AShowThatNeverStartsRunsItsActionAfterTheTimeLimit) {
  LoadVideo();
  video.ShowAd([this] { ++runs; });
  // Stops 0.1 short of the limit; the 0.2 below then ends 0.1 past it, so the two checks stand on
  // either side of the limit.
  fixture.Run(PendingAction::kAppearLimit - 0.1);
  EXPECT_EQ(runs, 0);
  fixture.Run(0.2);
  EXPECT_EQ(runs, 1);
  // The completion comes after the limit has already run the action, and must not run it again.
  fixture.videoAds().CompleteShow(kVideoInterstitialUnit, ShowCompletionState::kCompleted);
  EXPECT_EQ(runs, 1);
}

TEST_F(VideoAdsTest, AStartedShowWaitsForItsEndHoweverLong) {
  LoadVideo();
  video.ShowAd([this] { ++runs; });
  // The start report is the one difference from the test above: a show that has begun is no longer
  // subject to the limit, only to its own end.
  fixture.videoAds().StartShow(kVideoInterstitialUnit);
  fixture.Run(60);
  EXPECT_EQ(runs, 0);
  fixture.videoAds().CompleteShow(kVideoInterstitialUnit, ShowCompletionState::kSkipped);
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace briskal
