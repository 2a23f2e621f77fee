// The game's keys through the real scene: each reaches the handler of its
// button as a click at the button's centre would, and nothing under a window;
// Escape backs out of the window on top the way its own button does.

#include "ui/keyboard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "platform/house_ads/house_ads.h"
#include "reels/reel.h"
#include "tests/support/desktop_game.h"
#include "tests/support/game_fixture.h"
#include "tests/support/player.h"
#include "tests/support/windows.h"

namespace briskal {
namespace {

using testing::DesktopGame;
using testing::GameFixture;
using testing::OpenDialogs;
using testing::Player;

// An opaque-size buffer of four bytes per pixel: 400 * 300 * 4 makes 480,000 bytes, each 200.
std::shared_ptr<const PixelData> BannerPicture() {
  return std::make_shared<const PixelData>(
      PixelData{400, 300, std::vector<std::uint8_t>(400 * 300 * 4, 200)});
}

// What the keys can change, to see that a key changed nothing.
struct MachineState {
  std::int32_t bet;
  std::int64_t credit;
  bool spinning;
  bool autoSpin;
  // Compares all four fields, so a field added here is covered by the checks without further work.
  friend bool operator==(const MachineState&, const MachineState&) = default;
};
MachineState StateOf(const Game& game) {
  return {game._bet, game._credit, game.isSpinning, game.autospin().isAutoSpin()};
}

// One key and what must hold of the game right after it is pressed, with no frame stepped by the
// test in between.
struct KeyCase {
  const char* name;
  GameKey key;
  std::function<void(const Game&)> expect;
};

class KeyTest : public ::testing::TestWithParam<KeyCase> {
 protected:
  void SetUp() override {
    // Has to be stored before Launch, so that the game starts with it. From a bet of 1, BetOne
    // must give 2 and BetMax 3, each different from the start.
    fixture.prefs().SetInt("Bet", 1);  // so that BetMax shows itself
    fixture.Launch();
  }
  GameFixture fixture;
  Player player{fixture};
};

TEST_P(KeyTest, ReachesItsButtonsHandler) {
  // Key reports whether the press reached something; the table's expect then checks the effect.
  EXPECT_TRUE(player.Key(GetParam().key));
  GetParam().expect(fixture.game());
}

TEST_P(KeyTest, DoesNothingUnderAWindow) {
  Game& game = fixture.game();
  game.ShowBanner(BannerPicture(), "");
  // Taken after the banner is open, so that anything the opening itself changed isn't blamed on
  // the key. The count of sounds below is taken at the same point for the same reason.
  const MachineState before = StateOf(game);
  const std::size_t sounds = fixture.audio().played().size();
  EXPECT_FALSE(player.Key(GetParam().key));
  EXPECT_EQ(StateOf(game), before);
  EXPECT_EQ(fixture.audio().played().size(), sounds);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyTest,
                         ::testing::Values(KeyCase{"SpinSpins", GameKey::kSpin,
                                                   [](const Game& g) {
                                                     EXPECT_TRUE(g.isSpinning);
                                                     EXPECT_EQ(g._credit, 299);
                                                     EXPECT_FALSE(g.autospin().isAutoSpin());
                                                   }},
                                           KeyCase{"AutoSpinStartsAutospin", GameKey::kAutoSpin,
                                                   [](const Game& g) {
                                                     EXPECT_TRUE(g.autospin().isAutoSpin());
                                                     EXPECT_TRUE(g.isSpinning);
                                                   }},
                                           KeyCase{"BetOneStepsTheBet", GameKey::kBetOne,
                                                   [](const Game& g) {
                                                     EXPECT_EQ(g._bet, 2);
                                                     EXPECT_EQ(g.betNumber->text, "2");
                                                     EXPECT_FALSE(g.isSpinning);
                                                   }},
                                           KeyCase{"BetMaxBetsThreeAndSpins", GameKey::kBetMax,
                                                   [](const Game& g) {
                                                     EXPECT_EQ(g._bet, 3);
                                                     EXPECT_TRUE(g.isSpinning);
                                                     EXPECT_EQ(g._credit, 297);
                                                   }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeyboardTest, SpinWhileTheReelsRunStopsThemAndEscapeWithNoWindowDoesNothing) {
  GameFixture fixture;
  Player player(fixture);
  Game& game = fixture.Launch();
  const MachineState before = StateOf(game);
  EXPECT_FALSE(player.Key(GameKey::kBack));
  EXPECT_EQ(StateOf(game), before);

  ASSERT_TRUE(player.Key(GameKey::kSpin));
  fixture.Run(0.5);
  ASSERT_TRUE(player.Key(GameKey::kSpin));
  for (const Reel* reel : game.reels) EXPECT_GE(reel->stop(), 0) << "every reel braked at once";
  fixture.Run(1);
  for (const Reel* reel : game.reels) EXPECT_FALSE(reel->isSpinning);

  // Shift+Space again while autospin runs ends it, as a press on Spin does.
  fixture.Run(5);
  ASSERT_TRUE(player.Key(GameKey::kAutoSpin));
  EXPECT_TRUE(game.autospin().isAutoSpin());
  ASSERT_TRUE(player.Key(GameKey::kAutoSpin));
  EXPECT_FALSE(game.autospin().isAutoSpin());
}

TEST(EscapeTest, ClosesTheCrossPromotionBannerAsItsCloseButtonDoes) {
  GameFixture fixture;
  Player player(fixture);
  Game& game = fixture.Launch();
  // The banner gets a link, so that a press taken as a download would leave a "links." call for
  // the check below to find.
  game.ShowBanner(BannerPicture(), "https://example.com/game");
  // Drops the sounds from launch and from opening the banner, so that the only one left is that of
  // the close.
  fixture.audio().Clear();
  EXPECT_TRUE(player.Key(GameKey::kBack));
  EXPECT_FALSE(game.isBanner);
  // isBanner falls with the key press itself, but the banner's object is looked for only after a
  // frame has ended.
  fixture.Step();
  EXPECT_EQ(fixture.Find("Banner"), nullptr);
  EXPECT_TRUE(fixture.calls().Matching({"links."}).empty()) << "closed, not downloaded";
  ASSERT_EQ(fixture.audio().played().size(), 1u);
  EXPECT_EQ(fixture.audio().played()[0].clip, "button");
}

TEST(EscapeTest, ClosesTheInterstitialOnlyOnceItsCloseButtonWorks) {
  DesktopGame desktop;
  Game& game = desktop.Launch();
  // The house ads need kLoadSeconds before a card is ready; the extra 0.1 carries the clock past
  // that limit.
  desktop.fixture.Run(HouseAds::kLoadSeconds + 0.1);
  int closed = 0;
  game.ShowInterstitial([&] { ++closed; });
  desktop.fixture.Step();
  ASSERT_NE(desktop.fixture.Find("House Interstitial"), nullptr);
  // The result is left unchecked here, as what matters is that the card stays and the callback
  // hasn't run.
  desktop.player.Key(GameKey::kBack);
  desktop.fixture.Step();
  EXPECT_NE(desktop.fixture.Find("House Interstitial"), nullptr) << "its cross still sleeps";
  EXPECT_EQ(closed, 0);
  // Together with the frames already stepped since the card appeared, this passes the close delay,
  // so the same key now works.
  desktop.fixture.Run(HouseAds::kCloseDelay);
  EXPECT_TRUE(desktop.player.Key(GameKey::kBack));
  desktop.fixture.Step();
  EXPECT_EQ(desktop.fixture.Find("House Interstitial"), nullptr);
  EXPECT_EQ(closed, 1);
}

// The video can't be asked for directly. The first interstitial is a card; closing it leaves the
// next card still loading, and a second request made in that time gets the video instead.
TEST(EscapeTest, SkipsTheVideo) {
  DesktopGame desktop;
  Game& game = desktop.Launch();
  desktop.fixture.Run(HouseAds::kLoadSeconds + 0.1);
  game.ShowInterstitial({});
  // Waits past the close delay, as the card's cross ignores a press before then.
  desktop.fixture.Run(HouseAds::kCloseDelay + 0.1);
  ASSERT_TRUE(desktop.player.Key(GameKey::kBack));
  desktop.fixture.Step();
  int ended = 0;
  game.ShowInterstitial([&] { ++ended; });  // the next card loads: the video's turn
  desktop.fixture.Step();
  ASSERT_NE(desktop.fixture.Find("House Video"), nullptr);
  desktop.fixture.Run(1);
  EXPECT_TRUE(desktop.player.Key(GameKey::kBack));
  desktop.fixture.Step();
  EXPECT_EQ(desktop.fixture.Find("House Video"), nullptr);
  // A skipped video still counts as ended: the callback runs exactly once, so whatever waits on it
  // can go on.
  EXPECT_EQ(ended, 1);
}

TEST(EscapeTest, ClosesTheGameServiceScreensAndThenTheWindowBeneath) {
  DesktopGame desktop;
  Game& game = desktop.Launch();
  game.ShowBanner(BannerPicture(), "");
  // Opened second, so it lies on top and must take the first Escape, leaving the banner for the
  // next one.
  game.OnLeaderBoard();  // over the banner, as the overlay draws over every screen
  ASSERT_NE(desktop.fixture.Find("Leaderboard Screen"), nullptr);
  EXPECT_TRUE(desktop.player.Key(GameKey::kBack));
  desktop.fixture.Step();
  EXPECT_EQ(desktop.fixture.Find("Leaderboard Screen"), nullptr);
  EXPECT_TRUE(game.isBanner) << "one window at a time";
  EXPECT_TRUE(desktop.player.Key(GameKey::kBack));
  EXPECT_FALSE(game.isBanner);

  game.OnAchievement();
  ASSERT_NE(desktop.fixture.Find("Achievements Screen"), nullptr);
  EXPECT_TRUE(desktop.player.Key(GameKey::kBack));
  desktop.fixture.Step();
  EXPECT_EQ(desktop.fixture.Find("Achievements Screen"), nullptr);
}

// The game's own windows: what Escape does there is what the named button does.
struct WindowCase {
  const char* name;
  // Opens the window. The int belongs to the test body and outlives the window, so a callback may
  // hold a reference to it; windows without a callback leave it at 0.
  std::function<void(Game&, int& answered)> open;
  const char* button;  // the one Escape stands for
  int answered;        // callbacks run by closing
};

class EscapeWindowTest : public ::testing::TestWithParam<WindowCase> {};

// Runs one sequence over every window in the table: open it, see that the machine is covered,
// press Escape, then compare the traces with those of the named button.
TEST_P(EscapeWindowTest, ClosesItAsItsOwnButtonWould) {
  const WindowCase& c = GetParam();
  GameFixture fixture;
  Player player(fixture);
  Game& game = fixture.Launch();
  int answered = 0;
  c.open(game, answered);
  fixture.Step();
  // Makes sure that the button Escape stands for is really there, so that a renamed button fails
  // here instead of going unnoticed.
  const GameObject* button = fixture.Find(c.button);
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(player.Key(GameKey::kSpin)) << "the window covers the machine";
  // Cleared after the window has opened and the Spin key has been tried, so that the first sound
  // played is that of Escape.
  fixture.audio().Clear();
  EXPECT_TRUE(player.Key(GameKey::kBack));
  fixture.Step();
  // The windows are of different kinds, so several signs of closing are checked: the list of
  // dialogs, the popup object and the free credits flag.
  EXPECT_TRUE(OpenDialogs(game).empty());
  EXPECT_EQ(fixture.Find("Popup"), nullptr) << "no window left";
  EXPECT_FALSE(game.isFreeView);
  EXPECT_FALSE(game.isReview) << "Escape never rates the game";
  EXPECT_EQ(answered, c.answered);
  ASSERT_FALSE(fixture.audio().played().empty());
  EXPECT_EQ(fixture.audio().played()[0].clip, "button");
  EXPECT_TRUE(player.Key(GameKey::kSpin)) << "the machine takes keys again";
}

INSTANTIATE_TEST_SUITE_P(
    Windows, EscapeWindowTest,
    ::testing::Values(
        WindowCase{"ConfirmDialogCancels",
                   [](Game& g, int& answered) {
                     g.ShowConfirm("Title", "Body", "No", "Yes", [&answered] { ++answered; });
                   },
                   "Cancel", 0},
        WindowCase{"AlertAnswersOk",
                   [](Game& g, int& answered) {
                     g.ShowAlert(
                         "Title", "Body", "Ok", [&answered] { ++answered; }, "");
                   },
                   "Ok", 1},
        WindowCase{"ReviewPromptSaysLater", [](Game& g, int&) { g.ShowReviewAlert(true); },
                   "Cancel", 0},
        WindowCase{"SettingsPanelCloses", [](Game& g, int&) { g.ShowInfo(); }, "Close", 0},
        WindowCase{"FreeCreditsScreenCloses", [](Game& g, int&) { g.OnFreeCredits(); }, "Close", 0},
        WindowCase{"PaysScreenCloses",
                   [](Game& g, int&) {
                     g.scene().Find("Pays")->GetComponent<Button>()->OnPointerClick({});
                   },
                   "Close", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EscapeTest, BacksOutOfTheWindowOnTopFirst) {
  GameFixture fixture;
  Player player(fixture);
  Game& game = fixture.Launch();
  game.ShowInfo();
  game.ShowReviewAlert(true);  // over the panel, as a close of the panel may bring it
  EXPECT_TRUE(player.Key(GameKey::kBack));
  // Read before any Step, since the prompt leaves the list of open dialogs at once; the panel
  // beneath must still be there.
  EXPECT_TRUE(OpenDialogs(game).empty());
  EXPECT_NE(fixture.Find("Sound"), nullptr) << "the panel beneath stays";
  EXPECT_TRUE(player.Key(GameKey::kBack));
  fixture.Step();
  EXPECT_EQ(fixture.Find("Sound"), nullptr);
  EXPECT_FALSE(player.Key(GameKey::kBack)) << "nothing left to close";
}

// Closing the panel is held up by the ad: the panel's dimmer, found as "Loading", stays until the
// interstitial has closed. Only then is the machine free to take the Spin key.
TEST(EscapeTest, ClosingTheSettingsPanelShowsTheInterstitialWhichEscapeClosesOnceItMay) {
  DesktopGame desktop;
  Game& game = desktop.Launch();
  // Without this wait no card would be loaded when the panel closes.
  desktop.fixture.Run(HouseAds::kLoadSeconds + 0.1);
  game.ShowInfo();
  ASSERT_TRUE(desktop.player.Key(GameKey::kBack));
  desktop.fixture.Step();
  ASSERT_NE(desktop.fixture.Find("House Interstitial"), nullptr);
  EXPECT_NE(desktop.fixture.Find("Loading"), nullptr) << "the panel's dimmer waits beneath";
  // True here means only that a button was found for the key, not that anything closed, so the
  // check after the Step is the one that shows the card staying.
  EXPECT_TRUE(desktop.player.Key(GameKey::kBack)) << "the sleeping cross is reached...";
  desktop.fixture.Step();
  EXPECT_NE(desktop.fixture.Find("House Interstitial"), nullptr) << "...and does nothing yet";
  desktop.fixture.Run(HouseAds::kCloseDelay);
  EXPECT_TRUE(desktop.player.Key(GameKey::kBack));
  desktop.fixture.Step();
  EXPECT_EQ(desktop.fixture.Find("House Interstitial"), nullptr);
  EXPECT_EQ(desktop.fixture.Find("Loading"), nullptr) << "the panel's close completes";
  EXPECT_TRUE(desktop.player.Key(GameKey::kSpin));
}

}  // namespace
}  // namespace briskal
