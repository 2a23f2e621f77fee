/*
 * Checks what the game sets up between its creation and its first frames, over a fixture with
 * doubles for the clock, store, screen and services. Build runs the creation step alone, which is
 * enough for the layout, audio, channel and id tests; Launch goes on to the start, where saved
 * values are read and the screens are built. A second start on the same fixture finds what the
 * first one saved, and the second-launch checks depend on that. Helpers count objects and compare
 * their ids to tell when each screen was built.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "core/game.h"
#include "core/saved_state.h"
#include "engine/game_object.h"
#include "persistence/date_time_text.h"
#include "platform/audio_source.h"
#include "services/google_mobile_ads_script.h"
#include "services/video_ads_script.h"
#include "tests/support/game_fixture.h"

namespace briskal {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using testing::FixtureOptions;
using testing::GameFixture;

struct ScreenCase {
  int width;
  int height;
  float dpi;
  float screenWidth;  // S_WIDTH and S_HEIGHT
  float screenHeight;
  float canvasWidth;
  float canvasHeight;
  float bannerHeight;
};

class CreationHookTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CreationHookTest, FitsTheCanvasAndEstimatesTheBanner) {
  const ScreenCase& c = GetParam();
  GameFixture fixture(
      FixtureOptions{.screenWidth = c.width, .screenHeight = c.height, .dpi = c.dpi});
  const Game& game = fixture.Build();

  EXPECT_FLOAT_EQ(game.S_WIDTH, c.screenWidth);
  EXPECT_FLOAT_EQ(game.S_HEIGHT, c.screenHeight);
  EXPECT_NEAR(game.W_WIDTH, c.canvasWidth, 0.01);
  EXPECT_NEAR(game.W_HEIGHT, c.canvasHeight, 0.01);
  // An orthographic camera's size is half the height it shows, so half the canvas height makes the
  // canvas fill the view from top to bottom.
  EXPECT_NEAR(fixture.scene().camera().orthographicSize, c.canvasHeight / 2, 0.01);
  EXPECT_NEAR(game.BANNER_HEIGHT, c.bannerHeight, 0.01);
  EXPECT_EQ(fixture.scene().time().targetFrameRate, 60);
  EXPECT_FLOAT_EQ(fixture.scene().time().fixedDeltaTime, 0.005f);
}

// The canvas keeps the screen's shape: 1080 x 1920 gives 640 * 1920 / 1080 = 1137.78 high, and
// 1536 x 2048 gives 1136 * 1536 / 2048 = 852 wide. The banner figure stays between 100 and 15 % of
// the canvas height, which is 0.15 * 1136 = 170.4 in the third case.
INSTANTIATE_TEST_SUITE_P(
    Screens, CreationHookTest,
    ::testing::Values(
        // Tall phone: 640 wide; the dpi estimate lies between the bounds.
        ScreenCase{1080, 1920, 420, 1080, 1920, 640, 1137.78f, 140},
        // Tablet: wider than the design, so 1136 tall; the estimate is under 100.
        ScreenCase{1536, 2048, 264, 1536, 2048, 852, 1136, 100},
        // Exactly the design shape takes the 640-wide branch; the estimate is capped at 15 %.
        ScreenCase{640, 1136, 326, 640, 1136, 640, 1136, 170.4f},
        // No size to measure: laid out for the design size.
        ScreenCase{0, 0, 0, 640, 1136, 640, 1136, 100}),
    [](const auto& info) {
      // gtest allows only letters, digits and underscores in these names, so dpi is cut to a whole
      // number: 1080x1920_at_420dpi.
      const ScreenCase& c = info.param;
      return std::to_string(c.width) + "x" + std::to_string(c.height) + "_at_" +
             std::to_string(static_cast<int>(c.dpi)) + "dpi";
    });

struct BannerReport {
  int screenHeightAtReport;
  float pixels;
  float bannerHeight;
};

class BannerHeightActionTest : public ::testing::TestWithParam<BannerReport> {};

TEST_P(BannerHeightActionTest, ConvertsTheReportedPixelsAtTheCurrentScreenHeight) {
  const BannerReport& r = GetParam();
  GameFixture fixture;  // 1080 x 1920: canvas 640 x 1137.78
  Game& game = fixture.Build();
  ASSERT_TRUE(game._adMob->_callback_init) << "the creation hook hands the action to _adMob";

  // The height changes after creation, so the conversion has to read the screen when the report
  // arrives, while the canvas height stays at 1137.78.
  fixture.screen().height = r.screenHeightAtReport;
  game._adMob->_callback_init(r.pixels);
  EXPECT_NEAR(game.BANNER_HEIGHT, r.bannerHeight, 0.01);
}

// 150 pixels on a 1920 screen are 150 * 1137.78 / 1920 = 88.89 canvas units, and the expected
// height is 5 more; on 960 they are 177.78, again plus 5.
INSTANTIATE_TEST_SUITE_P(Reports, BannerHeightActionTest,
                         ::testing::Values(BannerReport{1920, 150, 93.89f},
                                           BannerReport{960, 150, 182.78f},
                                           // No screen height: the estimate stays.
                                           BannerReport{0, 150, 140}),
                         [](const auto& info) {
                           const BannerReport& r = info.param;
                           return std::to_string(static_cast<int>(r.pixels)) + "px_on_" +
                                  std::to_string(r.screenHeightAtReport) + "px";
                         });

TEST(GameStartTest, FirstStartOnAnEmptyStoreSavesTheFirstBonusTimesAndOneLaunch) {
  GameFixture fixture;
  const Game& game = fixture.Launch();

  EXPECT_EQ(fixture.SavedLong("OpenCount1.2"), 1);
  // The fraction of a second is dropped on the way through the text form.
  EXPECT_EQ(fixture.Saved("hourly"), "2024-03-10 12:44:56");
  EXPECT_EQ(fixture.Saved("daily"), "2024-03-10 13:34:56");
  EXPECT_EQ(fixture.Saved("ad"), "2024-03-10 12:34:56");
  // The fields must agree with the saved text. Measured from the ad time, 12:34:56, hourly is 10
  // minutes later and daily an hour later.
  EXPECT_EQ(FormatDateTime(game.hourly), "2024-03-10 12:44:56");
  EXPECT_EQ(FormatDateTime(game.daily), "2024-03-10 13:34:56");
  EXPECT_EQ(FormatDateTime(game.ad), "2024-03-10 12:34:56");

  EXPECT_EQ(game._credit, 300);
  EXPECT_EQ(game._bet, 3);
  EXPECT_EQ(game._spinCount, 0);
  EXPECT_TRUE(game.isSound);
  EXPECT_FALSE(game.isReview);
  EXPECT_FALSE(game.isSpinning);
  EXPECT_THAT(game.reel_index, ElementsAre(0, 0, 0));
  EXPECT_EQ(game.reel, REEL_STRIPS);
  EXPECT_THAT(game.paylines[0], ElementsAre(1, 1, 1));
  for (const auto& strip : game.reel) EXPECT_EQ(strip[0], SYMBOL_WILD_X3);
  // Nothing else is written at start: no balance, bet or reels until a spin ends.
  EXPECT_FALSE(fixture.Saved("Credit"));
  EXPECT_FALSE(fixture.Saved("Reel"));
}

TEST(GameStartTest, SecondStartCountsTheLaunchAndKeepsTheFirstBonusTimes) {
  GameFixture fixture;
  fixture.Launch();
  // Two hours pass both saved bonus times, so a start that renewed times already due would be
  // caught here.
  fixture.AdvanceClock(2h);
  fixture.calls().Clear();
  const Game& game = fixture.Build();
  fixture.Step();

  EXPECT_EQ(fixture.SavedLong("OpenCount1.2"), 2);
  EXPECT_EQ(fixture.Saved("hourly"), "2024-03-10 12:44:56");
  EXPECT_EQ(FormatDateTime(game.hourly), "2024-03-10 12:44:56");
}

TEST(GameStartTest, FindsTheThreeContainersInDrawingOrder) {
  GameFixture fixture;
  const Game& game = fixture.Launch();
  ASSERT_NE(game.gameView, nullptr);
  EXPECT_EQ(game.gameView->name(), "GameView");
  EXPECT_EQ(game.freeView->name(), "FreeView");
  EXPECT_EQ(game.bannerView->name(), "BannerView");
  std::vector<std::string> topLevel;
  for (const auto& child : fixture.scene().root().children()) topLevel.push_back(child->name());
  EXPECT_THAT(topLevel, ElementsAre("Game", "GameView", "FreeView", "BannerView"));
  EXPECT_EQ(fixture.FindAny("Game")->GetComponent<Game>(), &game);
}

TEST(GameStartTest, SetsUpTheTwoAudioPlayers) {
  GameFixture fixture;
  const Game& game = fixture.Build();
  ASSERT_NE(game.audioSource, nullptr);
  ASSERT_NE(game.reelSource, nullptr);
  EXPECT_FALSE(game.audioSource->playOnAwake);
  EXPECT_FALSE(game.reelSource->playOnAwake);
  EXPECT_FLOAT_EQ(game.reelSource->volume, 0.5f);
  EXPECT_TRUE(game.reelSource->loop);
  ASSERT_GE(game.reelSound.size(), 4u);
  EXPECT_EQ(game.reelSource->clip, game.reelSound[0]);
  // reelSource has a clip set and loops, so with playOnAwake left on it would sound within these
  // frames.
  fixture.Step(10);
  EXPECT_TRUE(fixture.audio().played().empty()) << "nothing plays by itself at start";
}

// Counts all levels below an object but not the object itself: a container with one button that
// holds one text gives 2.
std::size_t Descendants(const GameObject& o) {
  std::size_t n = 0;
  for (const auto& child : o.children()) n += 1 + Descendants(*child);
  return n;
}

// The outside world's view of a start: the calls to the doubles, the banner
// request, and how many objects each screen container holds at each call.
std::vector<std::string> StartSequence(GameFixture& fixture) {
  std::vector<std::string> sequence;
  // A container that cannot be found yet counts as 0, just like an empty one.
  const auto count = [](const GameObject* container) {
    return container ? Descendants(*container) : 0;
  };
  // The banner provider's own requests have a test of their own.
  const auto adRequest = [](const std::string& entry) {
    return entry.starts_with("bannerAds.Create") || entry.starts_with("banner.") ||
           entry.starts_with("interstitial.");
  };
  // The observer runs at the moment of each call, so the bracketed pair is the size of GameView
  // and FreeView just then; "[0 5]" means an empty machine screen and 5 objects in the
  // free-credits one. Log lines are left out.
  fixture.calls().SetObserver([&](const std::string& entry) {
    if (adRequest(entry)) return;
    if (!entry.starts_with("log: "))
      sequence.push_back(entry + " [" + std::to_string(count(fixture.FindAny("GameView"))) + " " +
                         std::to_string(count(fixture.FindAny("FreeView"))) + "]");
  });
  fixture.Launch();
  // The observer holds references to locals of this function, so it has to be removed before they
  // go; the fixture lives on and is started again.
  fixture.calls().SetObserver({});
  return sequence;
}

// Looks below the object, not at it. Without children the result is the largest possible id, so it
// never wins the min.
std::uint64_t FirstId(const GameObject& o) {
  std::uint64_t first = UINT64_MAX;
  for (const auto& child : o.children()) first = std::min({first, child->id(), FirstId(*child)});
  return first;
}

std::uint64_t LastId(const GameObject& o) {
  std::uint64_t last = 0;
  for (const auto& child : o.children()) last = std::max({last, child->id(), LastId(*child)});
  return last;
}

TEST(GameStartTest, CallsTheServicesInOrderAndAsksForABannerFromTheSecondLaunchOn) {
  GameFixture fixture;
  const std::vector<std::string> first = StartSequence(fixture);
  // Sizes of the finished screens, taken after the first start. A call that shows them was made
  // when both were complete.
  const std::string built = " [" + std::to_string(Descendants(*fixture.game().gameView)) + " " +
                            std::to_string(Descendants(*fixture.game().freeView)) + "]";
  // The same fixture starts again, so the launch count is now 2 and the banner request over http
  // appears.
  const std::vector<std::string> second = StartSequence(fixture);

  // Creation: the banner provider, then the channel. Start: the video
  // provider before either screen exists; the rewarded video loads as the
  // free-credits screen is built, before the machine screen; both screens
  // complete before the banner request and the sign-in, which come last.
  const std::string video = "videoAds.Initialize " + fixture.settings().androidGameId + " test=0";
  const std::string rewarded = "videoAds.Load Android_Rewarded [0 " +
                               std::to_string(Descendants(*fixture.game().freeView)) + "]";
  EXPECT_THAT(first,
              ElementsAre("bannerAds.Initialize [0 0]",
                          "notifications.RegisterChannel default_channel [0 0]", video + " [0 0]",
                          rewarded, "gameService.Authenticate no-prompt" + built));
  EXPECT_THAT(second, ElementsAre("bannerAds.Initialize [0 0]",
                                  "notifications.RegisterChannel default_channel [0 0]",
                                  video + " [0 0]", rewarded,
                                  "http.Get " + std::string(testing::kFixtureCrossUrl) +
                                      "&platform=android&lang=en" + built,
                                  "gameService.Authenticate no-prompt" + built));
}

TEST(GameStartTest, BuildsTheFreeCreditsScreenBeforeTheMachineScreen) {
  GameFixture fixture;
  const Game& game = fixture.Launch();
  // With an empty container the helpers return 0 or the largest id, and the comparison would pass
  // without proving anything.
  if (game.freeView->children().empty() || game.gameView->children().empty())
    GTEST_SKIP() << "needs both screens";
  // Rests on ids rising in the order of creation: the last object of one screen is older than the
  // first of the other.
  EXPECT_LT(LastId(*game.freeView), FirstId(*game.gameView));
}

TEST(GameStartTest, VideoProviderTakesTheIdsOfItsPlatform) {
  // Linux is expected to take the Android ids, as only the iPhone has its own here.
  for (const auto platform :
       {RuntimePlatform::kIPhonePlayer, RuntimePlatform::kAndroid, RuntimePlatform::kLinuxPlayer}) {
    GameFixture fixture(FixtureOptions{.platform = platform});
    const Game& game = fixture.Launch();
    const bool iPhone = platform == RuntimePlatform::kIPhonePlayer;
    const std::string& id =
        iPhone ? fixture.settings().iOSGameId : fixture.settings().androidGameId;
    EXPECT_EQ(game._videoAds->_gameId, id);
    EXPECT_EQ(game._videoAds->_adUnitId, iPhone ? "iOS_Interstitial" : "Android_Interstitial");
    EXPECT_TRUE(game._videoAds->_isAutoLoad);
    // Launching asks for the initialization, but the flag turns true only when the provider
    // reports that it is complete.
    EXPECT_FALSE(game._videoAds->_isInitialized);
    fixture.videoAds().CompleteInitialization();
    EXPECT_TRUE(game._videoAds->_isInitialized);
  }
}

TEST(GameStartTest, RegistersTheDefaultChannel) {
  GameFixture fixture;
  fixture.Build();
  ASSERT_EQ(fixture.notifications().channels().size(), 1u);
  const NotificationChannel& channel = fixture.notifications().channels()[0];
  EXPECT_EQ(channel.id, "default_channel");
  EXPECT_EQ(channel.name, "Default Channel");
  EXPECT_EQ(channel.description, "Generic notifications");
  EXPECT_EQ(channel.importance, Importance::kDefault);
  EXPECT_FALSE(channel.canShowBadge || channel.enableLights || channel.enableVibration ||
               channel.canBypassDnd);
  EXPECT_EQ(channel.lockScreenVisibility, LockScreenVisibility::kPrivate);
}

TEST(GameStartTest, FillsTheAchievementIdsInWinTypeOrder) {
  GameFixture fixture;
  const Game& game = fixture.Build();
  const GPGSIds& ids = fixture.settings().gameServiceIds;
  // Compared by position, so two ids that changed places would fail, and so would a ninth entry.
  EXPECT_THAT(game.achievementID,
              ElementsAre(ids.achievement_super_triple, ids.achievement_briskal,
                          ids.achievement_triple_red_7, ids.achievement_triple_purple_7,
                          ids.achievement_triple_7, ids.achievement_triple_3bar,
                          ids.achievement_triple_2bar, ids.achievement_triple_1bar));
  EXPECT_EQ(game.REVIEW_URL_ANDROID, "market://details?id=" + fixture.settings().appId);
}

}  // namespace
}  // namespace briskal
