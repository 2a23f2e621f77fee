// The settings panel through the real start scene: what it is made of, the
// sound switch with its looks, its lasting choice and the reel loop, and the
// two-stage close.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/text.h"
#include "platform/audio_source.h"
#include "tests/support/game_fixture.h"
#include "tests/support/player.h"
#include "tests/support/scene_queries.h"
#include "tests/support/spin_rig.h"

namespace briskal {
namespace {

using testing::ChildNames;
using testing::DesignScreen;
using testing::GameFixture;
using testing::Player;

// The settings panel's dimmer: the window drawn over the machine's "BG".
GameObject* Panel(const Game& game) {
  // With fewer than two children there is no window above the machine, so null means the panel is
  // closed. Otherwise the last child is the one drawn on top. The scene keeps ownership, and the
  // pointer is good only until the window is removed.
  const auto& windows = game.gameView->children();
  return windows.size() < 2 ? nullptr : windows.back().get();
}

class SettingsPanelTest : public ::testing::Test {
 protected:
  // Launches only if the test has not done so. A test that needs to prepare the running game, by
  // loading an ad or signing in, launches first and then calls this without losing that setup.
  Game& Open() {
    Game& game = fixture.launched() ? fixture.game() : fixture.Launch();
    EXPECT_NE(player.Tap("Setting"), nullptr);
    return game;
  }
  // Looks the popup up afresh on each call and checks nothing for null, so it may be used only
  // while the panel is open and its popup still exists.
  const GameObject& Popup() { return *Panel(fixture.game())->FindChild("Popup"); }
  // The search goes below direct children: "Sound Icon" sits inside "Sound" and is still found
  // from the popup.
  [[nodiscard]] std::string SpriteOf(std::string_view name) {
    return Popup().FindChild(name)->GetComponent<Image>()->sprite->path;
  }
  [[nodiscard]] std::string TextOf(std::string_view name) {
    return Popup().FindChild(name)->GetComponent<Text>()->text;
  }

  // The fixture must be declared before the player, which is built from it.
  GameFixture fixture{DesignScreen()};
  Player player{fixture};
};

TEST_F(SettingsPanelTest, HoldsTheSwitchAndTheFourButtonsInOrder) {
  Game& game = Open();
  GameObject* bg = Panel(game);
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->name(), "BG");
  EXPECT_FLOAT_EQ(bg->size.x, game.W_WIDTH);
  EXPECT_EQ(ChildNames(*bg), (std::vector<std::string>{"Loading", "Popup"}));
  EXPECT_EQ(bg->FindChild("Loading")->GetComponent<Text>()->text, "Loading...");
  EXPECT_FLOAT_EQ(Popup().size.y, 800);
  // ChildNames compares the direct children in order, so a missing, extra or swapped entry fails
  // here before positions are looked at. The sound button's icon and label are inside it and so do
  // not appear.
  EXPECT_EQ(ChildNames(Popup()),
            (std::vector<std::string>{"Close", "Sound", "Achievements Desc", "Achievements",
                                      "Leaderboard Desc", "Leaderboard", "Review Desc", "Star",
                                      "Star", "Star", "Star", "Star", "Review", "More Games Desc",
                                      "More Games"}));

  // The two nullable fields tell three kinds of row apart: no picture is a plain text, a picture
  // with text is a captioned button, and a picture without text is a button with no caption, as
  // for Close.
  struct Row {
    const char* name;
    float x, y;
    const char* picture;  // null for a text
    const char* text;     // the caption of a button, or the text
  };
  for (const Row& r : {
           Row{"Close", 260, 390, "Images/bt_close", nullptr},
           Row{"Achievements Desc", 0, 230, nullptr, "Check your Achievements!"},
           Row{"Achievements", 0, 170, "Images/bt_blue_s", "ACHIEVEMENTS"},
           Row{"Leaderboard Desc", 0, 100, nullptr, "Check your Total Wins and Rank!"},
           Row{"Leaderboard", 0, 40, "Images/bt_blue_s", "LEADERBOARD"},
           Row{"Review Desc", 0, -60, nullptr,
               "Enjoying BRISKAL SLOTS?\nPlease rate and leave a feedback!"},
           Row{"Review", 0, -180, "Images/bt_green_s", "RATE NOW"},
           Row{"More Games Desc", 0, -250, nullptr, "Enjoy more exciting games!"},
           Row{"More Games", 0, -310, "Images/bt_green_s", "MORE GAMES"},
       }) {
    const GameObject& o = *Popup().FindChild(r.name);
    SCOPED_TRACE(r.name);
    EXPECT_FLOAT_EQ(o.localPosition.x, r.x);
    EXPECT_FLOAT_EQ(o.localPosition.y, r.y);
    if (!r.picture) {
      EXPECT_EQ(o.GetComponent<Text>()->text, r.text);
      EXPECT_EQ(o.GetComponent<Text>()->fontSize, 30);
      EXPECT_FLOAT_EQ(o.GetComponent<Text>()->color.a, 0.75f);
      // A plain text has no sprite or button, so the checks below would dereference null for it.
      continue;
    }
    EXPECT_EQ(o.GetComponent<Image>()->sprite->path, r.picture);
    ASSERT_NE(o.GetComponent<Button>(), nullptr);
    if (!r.text) continue;
    EXPECT_FLOAT_EQ(o.size.x, 340);
    ASSERT_EQ(o.children().size(), 1u);
    const GameObject& caption = *o.children().front();
    // The caption carries the same name as its button, so the lookup by name above has to meet the
    // button before its child.
    EXPECT_EQ(caption.name(), r.name);
    EXPECT_EQ(caption.GetComponent<Text>()->text, r.text);
    EXPECT_NE(caption.GetComponent<Outline>(), nullptr);
  }
  // Starts one place to the right of the first star, as the loop moves 50 left before each check:
  // 100, 50, 0, -50, -100. Ending at -100 also proves the count, since four stars would stop at
  // -50.
  float x = 150;
  for (const auto& child : Popup().children()) {
    if (child->name() != "Star") continue;
    x -= 50;
    EXPECT_FLOAT_EQ(child->localPosition.x, x);
    EXPECT_FLOAT_EQ(child->localPosition.y, -120);
  }
  EXPECT_FLOAT_EQ(x, -100) << "five stars, right to left";
}

TEST_F(SettingsPanelTest, TheSoundSwitchShowsItsStateAndIsHeardOnlyWhenSwitchedOn) {
  Game& game = Open();
  EXPECT_EQ(SpriteOf("Sound"), "Images/bt_green_s");
  EXPECT_EQ(SpriteOf("Sound Icon"), "Images/icon_sound");
  EXPECT_EQ(TextOf("Sound Label"), "SOUND ON");
  EXPECT_EQ(ChildNames(*Popup().FindChild("Sound")),
            (std::vector<std::string>{"Sound Icon", "Sound Label"}));

  // Drops what was played while opening the panel, so only sounds made by the switch are counted.
  fixture.audio().Clear();
  player.Tap("Sound");
  EXPECT_FALSE(game.isSound);
  EXPECT_EQ(SpriteOf("Sound"), "Images/bt_gray");
  EXPECT_EQ(SpriteOf("Sound Icon"), "Images/icon_mute");
  EXPECT_EQ(TextOf("Sound Label"), "SOUND OFF");
  EXPECT_EQ(fixture.Saved("isSound"), "False");
  EXPECT_TRUE(fixture.audio().played().empty()) << "switching off is silent";

  player.Tap("Sound");
  EXPECT_TRUE(game.isSound);
  EXPECT_EQ(SpriteOf("Sound"), "Images/bt_green_s");
  EXPECT_EQ(TextOf("Sound Label"), "SOUND ON");
  EXPECT_EQ(fixture.Saved("isSound"), "True");
  // Exactly one sound is expected over both taps. The press that switches sound on is itself
  // heard, so the new state must already apply when the click is played.
  ASSERT_EQ(fixture.audio().played().size(), 1u);
  EXPECT_EQ(fixture.audio().played()[0].clip, "button");
}

TEST_F(SettingsPanelTest, TheChoiceOutlivesARestart) {
  Open();
  player.Tap("Sound");
  // A second launch on the same fixture must read the choice back from what was saved. Open then
  // finds the game launched and only presses the button.
  fixture.Launch();
  EXPECT_FALSE(fixture.game().isSound);
  Open();
  EXPECT_EQ(SpriteOf("Sound"), "Images/bt_gray");
  EXPECT_EQ(TextOf("Sound Label"), "SOUND OFF");
  player.Tap("Spin");  // the panel is in the way: nothing spins, nothing sounds
  EXPECT_FALSE(fixture.game().isSpinning);
  EXPECT_TRUE(fixture.audio().played().empty());
}

TEST(SettingsSoundDuringASpinTest, OffStopsTheReelLoopAtOnceAndOnDoesNotStartIt) {
  testing::SpinRig rig(DesignScreen());
  Game& game = rig.Launch();
  rig.Tap("Spin");
  // Lets the spin get under way, so that the loop is really playing before the switch is tried.
  rig.Run(0.2);
  ASSERT_TRUE(game.reelSource->isPlaying());
  rig.Tap("Setting");
  rig.Tap("Sound");
  EXPECT_FALSE(game.reelSource->isPlaying());
  rig.Tap("Sound");
  EXPECT_TRUE(game.isSound);
  // Turning sound back on restores the setting but not the loop, even though the reels are still
  // turning, as the check below confirms.
  EXPECT_FALSE(game.reelSource->isPlaying()) << "the next spin starts it again";
  ASSERT_TRUE(game.isSpinning);
  // Muting must not stall the spin: it still has to end by itself within the limit of 20.
  ASSERT_TRUE(rig.RunUntil([&] { return !game.isSpinning; }, 20));
}

TEST_F(SettingsPanelTest, ClosingWithNoAdReadyRemovesThePanelAndTheDimmerInOneFrame) {
  Game& game = Open();
  fixture.Step();
  // Keeps the id rather than the pointer, because the object is destroyed below and the pointer
  // would then dangle.
  const std::uint64_t bg = Panel(game)->id();
  ASSERT_NE(player.Tap("Close"), nullptr);
  // The popup is hidden by the tap itself but can still be looked up here; the step that follows
  // removes it together with the dimmer.
  EXPECT_FALSE(Popup().activeSelf()) << "the panel goes at once";
  fixture.Step();
  EXPECT_EQ(Panel(game), nullptr);
  EXPECT_FALSE(fixture.scene().IsAlive(bg));
  EXPECT_NE(player.Tap("Spin"), nullptr) << "the machine takes presses again";
}

TEST_F(SettingsPanelTest, ClosingBehindAnInterstitialLeavesTheLoadingScreenUntilItCloses) {
  // The ad is loaded through the running game's banner ads, so the launch has to come before Open.
  fixture.Launch();
  fixture.bannerAds().interstitial()->Load();
  Game& game = Open();
  // Clears the calls recorded so far, so that the Show found below can only come from closing the
  // panel.
  fixture.calls().Clear();
  player.Tap("Close");
  EXPECT_TRUE(fixture.calls().Contains("interstitial.Show"));
  fixture.Run(1);
  GameObject* bg = Panel(game);
  ASSERT_NE(bg, nullptr) << "the dimmed \"Loading...\" stays";
  // Only the text is left under the dimmer. Popup() would dereference null from here on.
  EXPECT_EQ(ChildNames(*bg), std::vector<std::string>{"Loading"});
  player.Tap("Spin");
  EXPECT_FALSE(game.isSpinning) << "the machine is still covered";

  // Plays the ad's part by hand: it opens, then closes. The dimmer waits for that close and is
  // gone one step later.
  fixture.bannerAds().interstitial()->Open();
  fixture.bannerAds().interstitial()->Close();
  fixture.Step();
  EXPECT_EQ(Panel(game), nullptr);
}

// The four buttons reach the game service and the store, and the panel stays open.
struct ServiceCase {
  const char* button;
  const char* call;
};

// Inherits the panel fixture with its helpers and takes the parameter from WithParamInterface,
// because TestWithParam would bring in a second Test base.
class SettingsServiceButtonTest : public SettingsPanelTest,
                                  public ::testing::WithParamInterface<ServiceCase> {};

TEST_P(SettingsServiceButtonTest, ReachesItsServiceAndKeepsThePanelOpen) {
  const ServiceCase& c = GetParam();
  // Signs in between the launch and opening the panel, so the buttons are pressed by a player the
  // game service already knows.
  fixture.Launch();
  fixture.gameService().SetAuthenticated(true);
  Game& game = Open();
  fixture.calls().Clear();
  // By place: the machine has a "Leaderboard" button of its own beneath.
  const GameObject& button = *Popup().FindChild(c.button);
  // Comparing addresses proves that the panel's own button took the press and not the one of the
  // same name on the machine.
  ASSERT_EQ(player.TapAt(Player::CentreOf(button)), &button);
  EXPECT_TRUE(fixture.calls().Contains(c.call)) << c.call;
  EXPECT_NE(Panel(game), nullptr);
  EXPECT_TRUE(Popup().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, SettingsServiceButtonTest,
    ::testing::Values(ServiceCase{"Achievements", "gameService.ShowAchievementsUI"},
                      ServiceCase{"Leaderboard", "gameService.ShowLeaderboardUI"},
                      ServiceCase{"Review", "links.Open market://details?id="},
                      ServiceCase{"More Games", "links.Open market://search?q=pub:"}),
    [](const auto& info) {
      // GoogleTest does not accept spaces in test names, so "More Games" becomes "MoreGames".
      std::string name = info.param.button;
      std::erase(name, ' ');
      return name;
    });

}  // namespace
}  // namespace briskal
