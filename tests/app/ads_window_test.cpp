// House ads and the game service's screens in a real window under Xvfb:
// real clicks from xdotool along a player's paths, screenshots of what the
// player sees. Closing the settings panel asks for an interstitial; its
// ACHIEVEMENTS button opens the achievements. The video is the fallback
// interstitial: asked for while the next interstitial is still loading.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/on_screen.h"
#include "tests/support/temp_directory.h"
#include "tests/support/window_session.h"

namespace briskal {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing::kInterstitialClose;
using testing::kOutsideCards;
using testing::kSetting;
using testing::kSkip;
using testing::WindowPicture;

// Canvas points, from the centre, y up: the canvas is 640 wide.
constexpr Vec2 kLeaderboardClose{266, 256};
constexpr Vec2 kOutsideScreens{0, -520};  // below even the achievements, above the banner
// The cross wakes 3 seconds of the game's time after its card opened; the
// video plays for 15.
constexpr auto kCrossSleeps = 3000ms - testing::kLongestFrame;
constexpr auto kVideoPlays = 15000ms - testing::kLongestFrame;
// How long a look for something that must never show goes on: longer than
// the house takes to load.
constexpr auto kWatch = 3s;

class AdsWindowTest : public ::testing::Test {
 protected:
  explicit AdsWindowTest(std::string ads = "house") : ads_(std::move(ads)) {}

  void SetUp() override {
    if (!display.ready()) {
      GTEST_SKIP() << "needs Xvfb and xdotool";
    }
    game.emplace(display, data.path(), std::vector<std::string>{"--ads", ads_});
    ASSERT_TRUE(game->Open()) << "no window appeared, or the game never started";
  }
  void TearDown() override {
    if (game) {
      EXPECT_EQ(game->Quit(), 0) << "the game quits cleanly";
    }
  }

  // The machine once the house's banner and interstitial have loaded.
  std::optional<WindowPicture> LoadedMachine() {
    return game->WaitUntilShows(testing::ShowsTheHouseBanner);
  }

  // The settings panel opened and closed: the close asks for an interstitial.
  // When it asked; nullopt when the panel never opened.
  std::optional<Clock::time_point> CloseTheSettingsPanel() {
    if (!game->Click(kSetting) || !game->WaitUntilShows(testing::ShowsTheSettingsPanel))
      return std::nullopt;
    const auto asked = Clock::now();
    if (!game->Click(testing::kPanelClose)) return std::nullopt;
    return asked;
  }

  // A house card over the machine of the earlier picture.
  std::optional<WindowPicture> WaitForAHouseCard(const WindowPicture& machine) {
    return game->WaitUntilShows(
        [&](const WindowPicture& p) { return ShowsAHouseCard(p, machine); });
  }

  // A picture kept for people to look at.
  void Keep(const WindowPicture& picture, const std::string& name) {
    picture.Save(testing::ScreenshotPath(name, data.path()));
  }

  const std::string ads_;
  const testing::XvfbDisplay display;
  const testing::TempDirectory data;
  std::optional<testing::GameWindow> game;
};

TEST_F(AdsWindowTest, TheBannerLoadsAfterAMomentAlongTheBottom) {
  const auto before = game->Look();
  ASSERT_TRUE(before);
  Keep(*before, "banner-loading.png");
  const auto after = LoadedMachine();
  ASSERT_TRUE(after) << "the banner never loaded";
  Keep(*after, "banner.png");
  // The strip's magenta: more red and blue than green.
  const testing::Rgb strip = after->At(testing::kBannerStrip);
  EXPECT_GT(strip.r, strip.g + 40);
  EXPECT_GT(strip.b, strip.g + 20);
  EXPECT_NE(before->At(testing::kBannerStrip).brightness(), strip.brightness())
      << "not there before it loaded";
}

TEST_F(AdsWindowTest, TheInterstitialClosesOnlyAfterItsDelay) {
  const auto machine = LoadedMachine();
  ASSERT_TRUE(machine);
  Keep(*machine, "interstitial-before.png");
  const auto asked = CloseTheSettingsPanel();
  ASSERT_TRUE(asked);
  const auto open = WaitForAHouseCard(*machine);
  ASSERT_TRUE(open) << "no interstitial came";
  Keep(*open, "interstitial.png");
  EXPECT_LT(open->At(kOutsideCards).brightness() * 2, machine->At(kOutsideCards).brightness())
      << "the card dims the machine";

  ASSERT_TRUE(game->Click(kInterstitialClose));  // too early: the cross still sleeps
  const auto early = game->Look();
  ASSERT_TRUE(early);
  Keep(*early, "interstitial-early-click.png");

  // Tapped again and again, it goes once its cross wakes, and never before.
  const auto closed = TapTheInterstitialAway(*game, *machine, *asked);
  ASSERT_TRUE(closed) << "the cross never closed the card";
  Keep(closed->picture, "interstitial-closed.png");
  EXPECT_GE(closed->after, kCrossSleeps) << "closed before its delay";
  EXPECT_NEAR(closed->picture.At(kOutsideCards).brightness(),
              machine->At(kOutsideCards).brightness(), 30)
      << "closed after its delay";
}

// Dragged wide, the window shows the pattern beside the canvas. The
// interstitial's backdrop dims it there as much as over the machine, as the
// game's own dimmers do: no darker band down the middle.
TEST_F(AdsWindowTest, OnAWindowDraggedWideTheCardDimsTheMarginsAsMuchAsTheMachine) {
  ASSERT_TRUE(game->Xdotool("windowsize %w 1000 600"));
  const auto machine = game->WaitUntilShows([](const WindowPicture& p) {
    // Until the game has drawn at the new size, the window shows the old
    // frame's pixels, and black right of them.
    return p.width() == 1000 && p.height() == 600 && p.Pixel(990, 300).brightness() > 24 &&
           testing::ShowsTheMachine(p) && testing::ShowsTheHouseBanner(p);
  });
  ASSERT_TRUE(machine) << "never drawn wide with its banner";
  // The machine below the card and above a banner as tall as a banner loaded
  // at this height is, and left and right of the canvas level with it.
  constexpr Vec2 below{0, -420};
  const Vec2 margins[] = {{-870, below.y}, {870, below.y}};
  // The settings panel, too small here for its cross to be seen, shows by
  // its dimmer, which reaches the margins; its cross takes a click once the
  // panel has popped up.
  ASSERT_TRUE(game->Click(kSetting));
  ASSERT_TRUE(game->WaitUntilShows([&](const WindowPicture& p) {
    return p.At(margins[0]).brightness() * 3 < machine->At(margins[0]).brightness() * 2;
  })) << "the settings panel never opened";
  ASSERT_TRUE(game->WaitUntilStill({0, 0}, {640, 1136})) << "the panel never came to rest";
  ASSERT_TRUE(game->Click(testing::kPanelClose));
  const auto open = game->WaitUntilShows([&](const WindowPicture& p) {
    return p.At(below).brightness() * 4 < machine->At(below).brightness();
  });
  ASSERT_TRUE(open) << "no interstitial came";
  Keep(*open, "window-wide-interstitial.png");
  const auto dimmed = [&](Vec2 at) {
    return static_cast<double>(open->At(at).brightness()) / machine->At(at).brightness();
  };
  const double middle = dimmed(below);
  for (const Vec2 margin : margins) {
    EXPECT_LT(open->At(margin).brightness() * 4, machine->At(margin).brightness()) << margin.x;
    EXPECT_NEAR(dimmed(margin), middle, 0.1) << margin.x;
  }
}

TEST_F(AdsWindowTest, TheVideoCanBeSkipped) {
  const auto machine = LoadedMachine();
  ASSERT_TRUE(machine);
  Keep(*machine, "video-before.png");
  auto asked = CloseTheSettingsPanel();
  ASSERT_TRUE(asked);
  ASSERT_TRUE(WaitForAHouseCard(*machine)) << "no interstitial came";
  std::optional<WindowPicture> playing;
  // Right after an interstitial closes, the next one loads for 1.5 s of the
  // game's time: asked for then, the video stands in. A machine too slow to
  // ask in time gets the next interstitial, as it should, and asks again
  // once that one has closed.
  for (int attempt = 0; attempt < 5 && !playing; ++attempt) {
    ASSERT_TRUE(TapTheInterstitialAway(*game, *machine, *asked)) << "an interstitial never closed";
    asked = CloseTheSettingsPanel();
    ASSERT_TRUE(asked);
    const auto card = WaitForAHouseCard(*machine);
    ASSERT_TRUE(card) << "neither the video nor an interstitial came";
    if (ShowsTheVideo(*card)) playing = card;
  }
  ASSERT_TRUE(playing) << "the video never stood in for a loading interstitial";
  Keep(*playing, "video.png");
  EXPECT_GT(playing->At(kSkip).brightness(), 450) << "the grey Skip button";
  EXPECT_LT(playing->At(kOutsideCards).brightness() * 2, machine->At(kOutsideCards).brightness());

  ASSERT_TRUE(game->Click(kSkip));
  // Before the video could have ended by itself.
  const auto skipped = game->WaitUntilShows(
      [&](const WindowPicture& p) { return ShowsTheMachineUncovered(p, *machine); },
      std::chrono::duration_cast<std::chrono::milliseconds>(*asked + kVideoPlays - Clock::now()));
  ASSERT_TRUE(skipped) << "Skip did not end the video";
  Keep(*skipped, "video-skipped.png");
  EXPECT_NEAR(skipped->At(kOutsideCards).brightness(), machine->At(kOutsideCards).brightness(), 30)
      << "gone at once";
}

TEST_F(AdsWindowTest, TheGameServiceScreensOpenAndClose) {
  const auto machine = LoadedMachine();
  ASSERT_TRUE(machine);
  Keep(*machine, "service-before.png");
  const int bright = machine->At(kOutsideScreens).brightness();
  const auto darkerThan = [&](int brightness) {
    return [brightness](const WindowPicture& p) {
      return p.At(kOutsideScreens).brightness() * 2 < brightness;
    };
  };

  ASSERT_TRUE(game->Click(testing::kLeaderboardButton));
  const auto leaderboard = game->WaitUntilShows(darkerThan(bright));
  ASSERT_TRUE(leaderboard) << "the leaderboard never opened";
  Keep(*leaderboard, "leaderboard.png");
  ASSERT_TRUE(game->Click(kLeaderboardClose));
  const auto closed = game->WaitUntilShows([&](const WindowPicture& p) {
    return std::abs(p.At(kOutsideScreens).brightness() - bright) <= 30;
  });
  ASSERT_TRUE(closed) << "the leaderboard never closed";
  Keep(*closed, "leaderboard-closed.png");

  ASSERT_TRUE(game->Click(kSetting));
  const auto panel = game->WaitUntilShows(testing::ShowsTheSettingsPanel);
  ASSERT_TRUE(panel) << "the settings panel never opened";
  ASSERT_TRUE(game->Click(testing::kAchievementsButton));
  // The achievements darken the machine further than the panel does.
  const auto achievements =
      game->WaitUntilShows(darkerThan(panel->At(kOutsideScreens).brightness()));
  ASSERT_TRUE(achievements) << "the achievements never opened";
  Keep(*achievements, "achievements.png");
  EXPECT_LT(leaderboard->At(kOutsideScreens).brightness() * 2, bright) << "the leaderboard is up";
  EXPECT_NEAR(closed->At(kOutsideScreens).brightness(), bright, 30) << "and closed by its cross";
  EXPECT_LT(achievements->At(kOutsideScreens).brightness() * 2, bright)
      << "the achievements are up";
}

class NoAdsWindowTest : public AdsWindowTest {
 protected:
  NoAdsWindowTest() : AdsWindowTest("none") {}
};

TEST_F(NoAdsWindowTest, WithoutANetworkNothingEverShows) {
  std::this_thread::sleep_for(kWatch);
  const auto machine = game->Look();
  ASSERT_TRUE(machine);
  Keep(*machine, "no-ads.png");
  ASSERT_TRUE(CloseTheSettingsPanel());
  // The panel goes, and no interstitial takes its place.
  const auto asked = game->WaitUntilShows([&](const WindowPicture& p) {
    return !testing::ShowsTheSettingsPanel(p) && ShowsTheMachineUncovered(p, *machine);
  });
  ASSERT_TRUE(asked) << "the panel never closed, or something took its place";
  Keep(*asked, "no-ads-asked.png");
  const testing::Rgb strip = machine->At(testing::kBannerStrip);
  EXPECT_LT(strip.r, strip.g + 40) << "no banner's magenta";
  EXPECT_NEAR(asked->At(kOutsideCards).brightness(), machine->At(kOutsideCards).brightness(), 30)
      << "no interstitial either";
}

// Without a video network, the video bonus says so when pressed.
TEST_F(NoAdsWindowTest, TheVideoBonusSaysThereIsNoVideo) {
  ASSERT_TRUE(game->Click(testing::kFreeCredits));
  constexpr Vec2 kDailyButton{0, -80};
  const auto screen =
      game->WaitUntilShows([&](const WindowPicture& p) { return p.At(kDailyButton).brightness() > 300; });
  ASSERT_TRUE(screen) << "the free-credits screen never opened";
  ASSERT_TRUE(game->Click({0, -280}));
  // The alert dims the screen beneath, its daily button with it.
  const auto alert = game->WaitUntilShows([&](const WindowPicture& p) {
    return p.At(kDailyButton).brightness() * 3 < screen->At(kDailyButton).brightness() * 2;
  });
  ASSERT_TRUE(alert) << "no alert came";
  Keep(*alert, "video-alert.png");
  ASSERT_TRUE(game->Click({0, -120}));
  const auto closed = game->WaitUntilShows([&](const WindowPicture& p) {
    return std::abs(p.At(kDailyButton).brightness() - screen->At(kDailyButton).brightness()) < 30;
  });
  EXPECT_TRUE(closed) << "its OK closes the alert";
}

}  // namespace
}  // namespace briskal
