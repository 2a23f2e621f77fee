// The real start scene on the desktop's own services: the house ads and the
// local game service, headless, played by name with the fake clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "persistence/date_time_text.h"
#include "platform/house_ads/house_ads.h"
#include "platform/local_game_service.h"
#include "platform/overlay/overlay.h"
#include "platform/render/headless_renderer.h"
#include "platform/services_database.h"
#include "services/desktop_content.h"
#include "services/google_mobile_ads_script.h"
#include "services/video_ads_script.h"
#include "tests/support/desktop_game.h"
#include "tests/support/game_fixture.h"
#include "tests/support/player.h"
#include "tests/support/render_difference.h"
#include "tests/support/spin_rig.h"
#include "tests/support/windows.h"

namespace briskal {
namespace {

using testing::DesktopGame;
using testing::LargestDifference;
using testing::SpinRig;

TEST(DesktopAdsTest, TheBannerLoadsAfterAMomentAlongTheBottomAndReportsItsHeight) {
  DesktopGame desktop;
  Game& game = desktop.Launch();
  // Until the ad arrives the game lays itself out with an estimated height, which must stay
  // untouched while the banner loads.
  const float estimate = game.BANNER_HEIGHT;
  desktop.fixture.Run(HouseAds::kLoadSeconds - 0.2);
  EXPECT_EQ(desktop.fixture.Find("House Banner"), nullptr) << "not loaded yet";
  EXPECT_EQ(game.BANNER_HEIGHT, estimate);

  // The two runs fall on either side of the loading time: 0.2 seconds before it, then 0.2 seconds
  // after.
  desktop.fixture.Run(0.4);
  const GameObject* banner = desktop.fixture.Find("House Banner");
  ASSERT_NE(banner, nullptr);
  // 1080 pixels at 420 dpi are 411 dp: a 62 dp banner, 162.75 pixels, on a
  // 1137.78-unit canvas 1920 pixels high.
  const float height = 162.75f * game.W_HEIGHT / 1920;
  // 162.75 * 1137.78 / 1920 is about 96.44 units.
  EXPECT_NEAR(banner->size.y, height, 0.01);
  EXPECT_NEAR(banner->size.x, game.W_WIDTH, 0.01);
  // Positions count from the middle of the canvas and of the banner, so the banner's lower edge is
  // its centre less half its height, and must meet the canvas's lower edge.
  EXPECT_NEAR(banner->localPosition.y - banner->size.y / 2, -game.W_HEIGHT / 2, 0.01);
  // The game adds 5 units to the banner's own height, about 101.44 in all.
  EXPECT_NEAR(game.BANNER_HEIGHT, height + 5, 0.01);

  // It takes the touches that land on it.
  EXPECT_EQ(desktop.player.Tap(*banner), nullptr);
}

TEST(DesktopAdsTest, AnInterstitialAskedForBeforeItLoadedShowsNothing) {
  DesktopGame desktop;
  Game& game = desktop.Launch();
  int runs = 0;
  game.ShowInterstitial([&] { ++runs; });
  // Checked before any frame is stepped: with no ad ready, the action runs inside the call itself.
  EXPECT_EQ(runs, 1);
  desktop.fixture.Step();
  EXPECT_EQ(desktop.fixture.Find("House Interstitial"), nullptr);
}

TEST(DesktopAdsTest, TheInterstitialClosesOnlyAfterItsDelayAndThenRunsTheActionOnce) {
  DesktopGame desktop;
  Game& game = desktop.Launch();
  // Waits until the interstitial has loaded; asked for sooner, it would be passed over and the
  // action run at once.
  desktop.fixture.Run(HouseAds::kLoadSeconds + 0.1);
  int runs = 0;
  game.ShowInterstitial([&] { ++runs; });
  desktop.fixture.Step();
  ASSERT_NE(desktop.fixture.Find("House Interstitial"), nullptr);
  EXPECT_TRUE(desktop.fixture.calls().Contains("log: HandleInterstitialOpened"));

  // The card takes every touch, and the cross does nothing for three seconds.
  EXPECT_NE(desktop.player.Tap("Spin"), desktop.fixture.Find("Spin"));
  desktop.fixture.Run(HouseAds::kCloseDelay - 0.5);
  // True means that the tap found the cross. The card staying up afterwards shows that the delay,
  // and not a missed tap, kept it open.
  EXPECT_TRUE(desktop.TapClose("House Interstitial"));
  desktop.fixture.Step();
  EXPECT_NE(desktop.fixture.Find("House Interstitial"), nullptr);
  EXPECT_EQ(runs, 0);

  // Brings the time since opening to 0.1 seconds past the close delay.
  desktop.fixture.Run(0.6);
  EXPECT_TRUE(desktop.TapClose("House Interstitial"));
  desktop.fixture.Step();
  EXPECT_EQ(desktop.fixture.Find("House Interstitial"), nullptr);
  EXPECT_EQ(runs, 1);
  // Long enough to catch a late second run of the action, and for the next interstitial to load.
  desktop.fixture.Run(10);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(game._adMob->IsInterstitialReady()) << "the next one has loaded";
}

// Right after an interstitial closes the next one is still loading, so the
// video fallback takes its turn.
class DesktopVideoTest : public ::testing::Test {
 protected:
  // Uses up the first interstitial, then asks again at once. The video has been ready since the
  // first wait and is still unused, while the next interstitial needs a full loading time, so the
  // second request gets the video.
  void SetUp() override {
    game = &desktop.Launch();
    desktop.fixture.Run(HouseAds::kLoadSeconds + 0.1);
    game->ShowInterstitial({});
    desktop.fixture.Run(HouseAds::kCloseDelay + 0.1);
    ASSERT_TRUE(desktop.TapClose("House Interstitial"));
    desktop.fixture.Step();
    ASSERT_TRUE(game->_videoAds->IsLoaded());
    game->ShowInterstitial([this] { ++runs; });
    desktop.fixture.Step();
    ASSERT_NE(desktop.fixture.Find("House Video"), nullptr);
  }

  DesktopGame desktop;
  // Points at the game that desktop launched in SetUp; the test does not own it.
  Game* game = nullptr;
  int runs = 0;
};

TEST_F(DesktopVideoTest, SkipEndsTheVideoAtOnce) {
  // Two seconds would be too early to close an interstitial, whose delay is three, so the skip
  // below shows that the video does not share that wait.
  desktop.fixture.Run(2);
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(desktop.TapClose("House Video"));
  desktop.fixture.Step();
  EXPECT_EQ(desktop.fixture.Find("House Video"), nullptr);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(game->_videoAds->IsLoaded()) << "loading the next one";
}

TEST_F(DesktopVideoTest, PlayedToTheEndItCountsDownAndCloses) {
  // The pointer is read only while the video is up; once the window has closed, the test looks
  // things up by name again.
  const GameObject* countdown = desktop.fixture.Find("Countdown");
  ASSERT_NE(countdown, nullptr);
  EXPECT_EQ(countdown->GetComponent<Text>()->text, "00:15");
  desktop.fixture.Run(10);
  EXPECT_EQ(countdown->GetComponent<Text>()->text, "00:05");
  // 10 + 5.1 = 15.1 seconds, just past the end of the fifteen-second video, which closes without a
  // tap.
  desktop.fixture.Run(5.1);
  EXPECT_EQ(desktop.fixture.Find("House Video"), nullptr);
  EXPECT_EQ(runs, 1);
  desktop.fixture.Run(HouseAds::kLoadSeconds + 0.1);
  EXPECT_TRUE(game->_videoAds->IsLoaded()) << "the next one has loaded";
}

// The video bonus on the house network: a skipped video leaves the next one
// loading, so the button shows a video again a moment later; pressed before
// it has come, the button says there is none.
TEST(DesktopAdsTest, AfterASkippedVideoBonusTheNextPressShowsTheNextVideo) {
  DesktopGame desktop;
  Game& game = desktop.Launch();
  desktop.fixture.Run(HouseAds::kLoadSeconds + 0.1);
  ASSERT_EQ(desktop.player.Tap("Free Credits"), desktop.fixture.Find("Free Credits"));
  desktop.fixture.Step();
  ASSERT_EQ(desktop.player.Tap("RewardAds"), desktop.fixture.Find("RewardAds"));
  desktop.fixture.Run(1);
  ASSERT_TRUE(desktop.TapClose("House Video"));
  desktop.fixture.Step();
  ASSERT_EQ(desktop.fixture.Find("House Video"), nullptr);
  EXPECT_TRUE(testing::OpenDialogs(game).empty()) << "a skipped video pays nothing";

  ASSERT_EQ(desktop.player.Tap("RewardAds"), desktop.fixture.Find("RewardAds"));
  desktop.fixture.Step();
  EXPECT_EQ(desktop.fixture.Find("House Video"), nullptr);
  ASSERT_EQ(testing::OpenDialogs(game), std::vector<std::string>{testing::kNoVideoTitle});
  ASSERT_NE(desktop.player.Tap("Ok"), nullptr);
  desktop.fixture.Step();

  desktop.fixture.Run(HouseAds::kLoadSeconds);
  ASSERT_EQ(desktop.player.Tap("RewardAds"), desktop.fixture.Find("RewardAds"));
  desktop.fixture.Step();
  EXPECT_NE(desktop.fixture.Find("House Video"), nullptr) << "the next video shows";
}

TEST(DesktopAdsTest, FailingNetworksShowNothingAndTheCallerGoesOnAtOnce) {
  DesktopGame desktop(HouseAds::Outcome::kFail);
  Game& game = desktop.Launch();
  // Twice the loading time, so that the failures have been reported before the log is read.
  desktop.fixture.Run(HouseAds::kLoadSeconds * 2);
  EXPECT_EQ(desktop.fixture.Find("House Banner"), nullptr);
  EXPECT_TRUE(desktop.fixture.calls().Contains(
      "log: HandleFailedToReceiveAd event received with message: The house has no banner"));
  EXPECT_TRUE(desktop.fixture.calls().Contains(
      "log: HandleInterstitialFailedToLoad event received with message: The house has no"));
  EXPECT_FALSE(game._videoAds->IsLoaded());
  int runs = 0;
  // With neither an interstitial nor a video to show, the action must run before the call returns,
  // so no frame is stepped before the check.
  game.ShowInterstitial([&] { ++runs; });
  EXPECT_EQ(runs, 1);
}

// The renderer repaints only what changed, and keeps a picture of what lies
// beneath a fading glow. Through spins, every window and both house ads,
// every frame in which nothing moved must look as if painted whole, on the
// design's own screen and on one whose scale rounds every edge. (A picture
// scaled mid-animation and repainted in part is resampled from another
// start, a pixel over at most, for that one frame.)
struct RenderScreen {
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // and underscores, as GoogleTest requires.
  const char* name;
  testing::FixtureOptions options;
};

class DesktopRenderTest : public ::testing::TestWithParam<RenderScreen> {};

TEST_P(DesktopRenderTest, RepaintedOnlyWhereItChangesTheGameLooksAsPaintedWhole) {
  const testing::FixtureOptions& screen = GetParam().options;
  DesktopGame desktop({}, screen);
  desktop.Launch();
  // A second renderer for the same scene, with the same resources and pixel size, so that the two
  // pictures can be compared pixel by pixel.
  HeadlessRenderer whole(desktop.fixture.resources(), screen.screenWidth, screen.screenHeight);
  // Plays the given time frame by frame and stops at the first bad picture. It returns a result
  // instead of asserting, so that the caller's ASSERT_TRUE ends the whole test and the message
  // names the stage and the frame.
  const auto play = [&](double seconds, const char* what) -> ::testing::AssertionResult {
    const int frames = static_cast<int>(seconds / testing::kFrame);
    for (int i = 0; i < frames; ++i) {
      desktop.fixture.Step();
      // Every frame is rendered, even those not compared, because each partial repaint builds on
      // the picture the last one left; a mistake stays visible until a compared frame.
      desktop.player.Render();
      // Painting whole is left to frames 0, 1 and 2, where a tap has just changed the screen, and
      // then every fifteenth: 15, 30, 45. Frames still in motion are passed over, for the reason
      // given above the test.
      if ((i >= 3 && i % 15 != 0) ||
          desktop.player.renderer().renderer().lastChange() == FrameChange::kMotion)
        continue;
      // Makes the reference paint everything; otherwise it too would repaint only in part and
      // could share the same mistake.
      whole.renderer().Invalidate();
      whole.Render(desktop.fixture.scene());
      // A fade laid once over a kept picture rounds a few levels apart.
      const int difference = LargestDifference(desktop.player.renderer(), whole);
      // A difference of 4 levels still passes, 5 fails.
      if (difference > 4)
        return ::testing::AssertionFailure() << what << ", frame " << i << ": a pixel "
                                             << difference << " levels off the frame painted whole";
    }
    return ::testing::AssertionSuccess();
  };
  // True only if the touch reached the named object itself. A missing object, or one covered by a
  // window, gives false and ends the test.
  const auto tap = [&](std::string_view name) {
    GameObject* target = desktop.fixture.Find(name);
    return target && desktop.player.Tap(*target) == target;
  };
  // The stages below form one sitting, each starting where the last ended. Their order matters,
  // since a window left open would take the next tap. This first wait also lets the house ads
  // load.
  ASSERT_TRUE(play(HouseAds::kLoadSeconds + 0.5, "the machine with its glow"));
  ASSERT_TRUE(tap("Spin"));
  ASSERT_TRUE(play(5, "a spin and its count"));
  ASSERT_TRUE(tap("BetMax"));
  ASSERT_TRUE(play(5, "a spin at the highest bet"));
  ASSERT_TRUE(tap("Pays"));
  ASSERT_TRUE(play(1, "the pays screen"));
  ASSERT_TRUE(tap("Close"));
  ASSERT_TRUE(play(1, "the pays screen closing"));

  ASSERT_TRUE(tap("Free Credits"));
  ASSERT_TRUE(play(1, "the free-credits screen"));
  ASSERT_TRUE(tap("Close"));
  // Closing the free-credits screen brings up an interstitial, and the wait runs past its close
  // delay so that the cross works.
  ASSERT_TRUE(play(HouseAds::kCloseDelay + 0.5, "the interstitial over the machine"));
  ASSERT_TRUE(desktop.TapClose("House Interstitial"));
  ASSERT_TRUE(play(1, "the interstitial closing"));

  ASSERT_TRUE(tap("Free Credits"));
  ASSERT_TRUE(play(1, "the free-credits screen again"));
  ASSERT_TRUE(tap("RewardAds"));
  // The video is left to run out by itself, so no close tap follows; the next tap goes to the
  // reward window's Ok.
  ASSERT_TRUE(play(HouseAds::kVideoSeconds + 0.5, "the video"));
  ASSERT_TRUE(tap("Ok"));
  ASSERT_TRUE(play(2, "the reward counted in"));
  ASSERT_TRUE(tap("Close"));
  ASSERT_TRUE(play(1, "the free-credits screen closing"));

  ASSERT_TRUE(tap("Setting"));
  ASSERT_TRUE(play(1, "the settings panel"));
  ASSERT_TRUE(tap("Close"));
  // Here the panel is still closing while the interstitial stands over it, so two changes overlap
  // in the same frames.
  ASSERT_TRUE(
      play(HouseAds::kCloseDelay + 0.5, "the settings panel closing behind an interstitial"));
  ASSERT_TRUE(desktop.TapClose("House Interstitial"));
  ASSERT_TRUE(play(1, "the settings panel and the interstitial closing"));
  ASSERT_TRUE(tap("Leaderboard"));
  ASSERT_TRUE(play(1, "the leaderboard"));
}

INSTANTIATE_TEST_SUITE_P(Screens, DesktopRenderTest,
                         ::testing::Values(RenderScreen{"TheDesignSize", testing::DesignScreen()},
                                           // The first window on a 1080 x 1920 display.
                                           RenderScreen{"APortraitDisplaysWindow",
                                                        {.screenWidth = 973, .screenHeight = 1728}},
                                           // Still highlights for the glow's fade and the pops.
                                           RenderScreen{"WithReducedMotion",
                                                        {.screenWidth = 973,
                                                         .screenHeight = 1728,
                                                         .reducedMotion = true}}),
                         [](const ::testing::TestParamInfo<RenderScreen>& info) {
                           return std::string(info.param.name);
                         });

TEST(DesktopGameServiceTest, TheLeaderboardButtonOpensTheLeaderboardAndItsCrossClosesIt) {
  DesktopGame desktop;
  desktop.Launch();
  desktop.service.ReportScore(12345,
                              desktop.fixture.settings().gameServiceIds.leaderboard_total_wins, {});
  // The tap returns the object it reached, which shows that nothing lies over the button.
  EXPECT_EQ(desktop.player.Tap("Leaderboard"), desktop.fixture.Find("Leaderboard"));
  const GameObject* screen = desktop.fixture.Find("Leaderboard Screen");
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->FindChild("Best")->GetComponent<Text>()->text, "12,345");
  EXPECT_EQ(screen->FindChild("Name")->GetComponent<Text>()->text, "Total Wins");
  EXPECT_TRUE(desktop.TapClose("Leaderboard Screen"));
  desktop.fixture.Step();
  EXPECT_EQ(desktop.fixture.Find("Leaderboard Screen"), nullptr);
}

TEST(DesktopGameServiceTest, TheAchievementsScreenNamesAllEightInOrder) {
  DesktopGame desktop;
  Game& game = desktop.Launch();
  game.OnAchievement();
  const GameObject* screen = desktop.fixture.Find("Achievements Screen");
  ASSERT_NE(screen, nullptr);
  std::vector<std::string> names;
  // Keeps the panel's child order, which is the order under test, and passes over children that
  // are not achievement rows.
  for (const auto& row : screen->FindChild("Panel")->children())
    if (row->name() == "Achievement")
      names.push_back(row->FindChild("Name")->GetComponent<Text>()->text);
  EXPECT_EQ(names,
            (std::vector<std::string>{"Super Triple", "Briskal", "Triple Red 7", "Triple Purple 7",
                                      "Triple 7", "Triple 3-Bar", "Triple 2-Bar", "Triple 1-Bar"}));
}

// The spin cycle's reports through the real service into services.sqlite3.
class ServiceReportsTest : public ::testing::Test {
 protected:
  // Puts the real service in place before any test launches the game, so the game's reports go to
  // it from the start.
  ServiceReportsTest() { rig.fixture.Use<GameServiceClient>(service); }

  void Spin() {
    rig.Tap("Spin");
    // The 20 bounds the wait, so a spin that never ends fails instead of hanging. A failure here
    // leaves only Spin(); the calling test goes on to its own checks.
    ASSERT_TRUE(rig.RunUntil([&] { return !rig.game().isSpinning; }, 20));
  }

  // The order of these members matters. The service uses the clock and the database, and the rig
  // uses the service, so each is built before its user and destroyed after it.
  ManualClock clock{testing::DefaultFixtureStart()};
  ServicesDatabase database = ServicesDatabase::InMemory();
  LocalGameService service{database, clock, FormatDateTime};
  SpinRig rig;
};

TEST_F(ServiceReportsTest, AWinOfTypeTwoUnlocksTheBriskalAchievement) {
  rig.Launch();
  // Seeds the spin so that its draws meet the condition; the spin itself then runs and reports as
  // usual.
  rig.SeedNextSpin([](const testing::SpinDraws& d) { return d.types[0] == WIN_TYPE_BRISKAL; });
  Spin();
  const auto kept =
      service.FindAchievement(rig.fixture.settings().gameServiceIds.achievement_briskal);
  ASSERT_TRUE(kept);
  EXPECT_DOUBLE_EQ(kept->percent, 100);
  // The manual clock is not moved by the rig's frames, so the stamp is still the fixture's
  // starting time.
  EXPECT_EQ(kept->updated, "2024-03-10 12:34:56");
}

TEST_F(ServiceReportsTest, AfterSeveralWinsTheScoreIsTheSavedTotalOfAllWins) {
  // Set before the launch, so that the game starts from this total.
  rig.fixture.prefs().SetLong("WinAll", 4'999'999'000);  // beyond 32 bits from the first win on
  rig.Launch();
  for (int win = 0; win < 3; ++win) {
    // The seed covers the next spin alone, so it is chosen again for each of the three.
    rig.SeedNextSpin([](const testing::SpinDraws& d) { return d.win > 0; });
    Spin();
  }
  const auto total = rig.fixture.SavedLong("WinAll");
  ASSERT_TRUE(total);
  // The three wins together must add more than 3, so the total is at least 4,999,999,004.
  EXPECT_GT(*total, 4'999'999'000 + 3);
  const auto kept = service.FindScore(rig.fixture.settings().gameServiceIds.leaderboard_total_wins);
  ASSERT_TRUE(kept);
  // The total grows with every win, so the best score kept is the last one reported. Cut to 32
  // bits, even the starting total would have become 705,031,704.
  EXPECT_EQ(kept->best, *total);
}

}  // namespace
}  // namespace briskal
