// The free-credits screen as the start scene builds it, hidden, and its
// showing and closing through the real buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/text.h"
#include "tests/support/game_fixture.h"
#include "tests/support/player.h"
#include "tests/support/scene_queries.h"
#include "ui/number.h"

namespace briskal {
namespace {

using testing::ChildNames;
using testing::DesignScreen;
using testing::ExpectColor;
using testing::GameFixture;
using testing::Player;

// Every test starts from its own launched game. The helpers look objects up on each call instead
// of keeping pointers, and they search below freeView because the machine screen has objects of
// the same names, such as "Credits" and "Credit Number".
class FreeScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { fixture.Launch(); }
  Game& game() { return fixture.game(); }
  // Dereferences the lookup without a check, as Part() does, so a renamed or missing object ends
  // in undefined behaviour rather than a failed expectation.
  GameObject& Popup() { return *game().freeView->FindChild("Popup"); }
  // The search goes deeper than direct children: freeView's one child is "BG", yet this also
  // reaches "Popup" inside it and "Hourly Timer" inside a button of the popup.
  GameObject& Part(std::string_view name) { return *game().freeView->FindChild(name); }
  // The closing cover over the machine, if one is there.
  GameObject* Cover() {
    // Compares direct children of gameView only. The cover has a text child also called "Loading",
    // and the free screen has another under its own BG; neither is what the tests mean by the
    // cover.
    for (const auto& child : game().gameView->children())
      if (child->name() == "Loading") return child.get();
    return nullptr;
  }

  // Must stay declared before player, which is built from it; members are initialised in
  // declaration order and destroyed in reverse.
  GameFixture fixture{DesignScreen()};
  Player player{fixture};
};

TEST_F(FreeScreenTest, IsBuiltHiddenWithItsObjectsInDrawingOrder) {
  EXPECT_FALSE(game().freeView->activeSelf());
  EXPECT_FALSE(game().isFreeView);
  EXPECT_FALSE(game().isAdWatched);
  // An assertion rather than an expectation, because the rest of the test dereferences objects
  // found under this BG.
  ASSERT_EQ(ChildNames(*game().freeView), (std::vector<std::string>{"BG"}));
  const GameObject& bg = Part("BG");
  EXPECT_FLOAT_EQ(bg.size.x, game().W_WIDTH);
  EXPECT_FLOAT_EQ(bg.size.y, game().W_HEIGHT);
  ExpectColor(bg.GetComponent<Image>()->color, {0, 0, 0, 0.5f}, "dimmer");
  EXPECT_EQ(ChildNames(bg), (std::vector<std::string>{"Loading", "Popup"}));
  EXPECT_EQ(Part("Loading").GetComponent<Text>()->text, "Loading...");
  EXPECT_FLOAT_EQ(Popup().size.x, 540);
  EXPECT_FLOAT_EQ(Popup().size.y, 760);
  // The whole list is compared, so an added, missing or reordered child fails, not just a
  // misplaced one.
  EXPECT_EQ(ChildNames(Popup()), (std::vector<std::string>{
                                     "Title", "Close", "Credits", "Hourly Desc", "Hourly Button",
                                     "Daily Desc", "Daily Button", "RewardAds Desc", "RewardAds"}));
  for (const char* button : {"Hourly Button", "Daily Button"})
    EXPECT_EQ(ChildNames(Part(button)).size(), 2u);
  // The timer comes before the label, so where the two overlap the label is drawn on top.
  EXPECT_EQ(ChildNames(Part("RewardAds")),
            (std::vector<std::string>{"RewardAds Timer", "RewardAds Label"}));
}

// One table drives the checks shared by pictures and labels. Details that apply to just a few
// parts, such as fonts and outlines, follow after the loop.
TEST_F(FreeScreenTest, PlacesEachPartWithItsPictureOrText) {
  struct Row {
    const char* name;
    float x, y;
    const char* picture;  // null for a label
    const char* text;
    // Zero means the width is not checked. "Title" and "Close" use it, which also skips the check
    // of their image type.
    float width;  // of the image or the label's box
  };
  for (const Row& r : {
           Row{"Title", -10, 380, "Images/txt_free_credits", nullptr, 0},
           Row{"Close", 260, 370, "Images/bt_close", nullptr, 0},
           Row{"Credits", 0, 250, "Images/number_bg", nullptr, 253},
           Row{"Credit Number", 0, 5, nullptr, "300", 210},
           Row{"Credit Label", 0, 42, nullptr, "CURRENT CREDITS", 200},
           Row{"Hourly Desc", 0, 150, nullptr, "Collect free 50 CREDITS every hour!", 500},
           Row{"Hourly Button", 0, 80, "Images/bt_blue_s", nullptr, 340},
           Row{"Hourly Timer", 0, 5, nullptr, "00:09:59", 400},
           Row{"Hourly Label", 0, 0, nullptr, "GET 50 CREDITS", 400},
           Row{"Daily Desc", 0, -10, nullptr, "Collect free 250 CREDITS every day!", 500},
           Row{"Daily Button", 0, -80, "Images/bt_blue_s", nullptr, 340},
           Row{"Daily Timer", 0, 5, nullptr, "00:59:59", 400},
           Row{"Daily Label", 0, 0, nullptr, "GET 250 CREDITS", 400},
           Row{"RewardAds Desc", 0, -190, nullptr, "Watch a Video ad\nand get free 20 CREDITS!",
               400},
           Row{"RewardAds", 0, -280, "Images/bt_green_s", nullptr, 340},
           Row{"RewardAds Label", 0, 0, nullptr, "WATCH AD & GET 20", 400},
       }) {
    // Adds the part's name to any failure inside the loop, since all rows share the same source
    // lines.
    SCOPED_TRACE(r.name);
    const GameObject& o = Part(r.name);
    EXPECT_FLOAT_EQ(o.localPosition.x, r.x);
    EXPECT_FLOAT_EQ(o.localPosition.y, r.y);
    if (r.width > 0) {
      EXPECT_FLOAT_EQ(o.size.x, r.width);
    }
    // Each row fills either picture or text and leaves the other null, so this one test decides
    // which component must exist.
    if (r.picture) {
      EXPECT_EQ(o.GetComponent<Image>()->sprite->path, r.picture);
      // A picture given an explicit width is stretched, so it must be sliced to keep its borders:
      // "Credits" at 253 is checked for both size and type, while "Close" at 0 is checked for
      // neither.
      if (r.width > 0) {
        EXPECT_EQ(o.GetComponent<Image>()->type, ImageType::kSliced);
      }
    } else {
      EXPECT_EQ(o.GetComponent<Text>()->text, r.text);
    }
  }
  // The rows' texts: sizes, colours and outlines.
  const auto text = [&](std::string_view name) -> const Text& {
    return *Part(name).GetComponent<Text>();
  };
  EXPECT_EQ(text("Hourly Desc").fontSize, 30);
  ExpectColor(text("Hourly Desc").color, Game::COLOR_IVORY, "description");
  EXPECT_EQ(text("Hourly Timer").fontSize, 35);
  ExpectColor(text("Hourly Timer").color, Game::COLOR_IVORY, "countdown");
  // Asserted because the next statement reads the outline's colour through the same pointer.
  ASSERT_NE(Part("Hourly Timer").GetComponent<Outline>(), nullptr);
  ExpectColor(Part("Hourly Timer").GetComponent<Outline>()->effectColor, Game::COLOR_FADE,
              "only the hourly countdown is outlined");
  EXPECT_EQ(Part("Daily Timer").GetComponent<Outline>(), nullptr);
  EXPECT_EQ(Part("RewardAds Timer").GetComponent<Outline>(), nullptr);
  EXPECT_FLOAT_EQ(Part("RewardAds Timer").size.x, 300);
  ExpectColor(text("Daily Label").color, {1, 1, 1, 1}, "offer");
  ExpectColor(Part("Daily Label").GetComponent<Outline>()->effectColor, {0, 0, 0, 1}, "offer");
  EXPECT_EQ(text("Credit Number").font, "Fonts/Digital-7MonoA");
  EXPECT_EQ(text("Credit Number").alignment, TextAnchor::kMiddleRight);
  ExpectColor(text("Credit Number").color, {1, 0, 0, 1}, "digits");
  ExpectColor(text("Credit Label").color, Game::COLOR_IVORY, "caption");
  EXPECT_EQ(Part("Close").GetComponent<Button>()->transition, ButtonTransition::kColorTint);
}

TEST_F(FreeScreenTest, OpensOnTheCurrentBalance) {
  // Sets the balance without touching any number on screen, so the 1234 expected below can only
  // come from the opening itself. The hidden screen still shows 300 from the launch.
  game()._credit = 1234;  // as a collect or a paid spin leaves it
  ASSERT_EQ(player.Tap("Free Credits"), fixture.Find("Free Credits"));
  EXPECT_TRUE(game().freeView->activeSelf());
  EXPECT_TRUE(game().isFreeView);
  // Read before any frame has passed, so the number has to jump to the balance; counting up from
  // 300 would not have arrived yet.
  EXPECT_EQ(game().creditNumber_free->current(), 1234);
  fixture.Step();
  EXPECT_EQ(fixture.Find("Popup"), &Popup());
}

TEST_F(FreeScreenTest, ClosingWithNoAdReadyHidesItAtOnceWithoutACover) {
  player.Tap("Free Credits");
  fixture.Step();
  // Taken while the screen is open, so that the second press can aim at the same point once the
  // button is hidden.
  const Vec2 close = Player::CentreOf(Part("Close"));
  // Opening the screen was a button press too, so sounds are counted from here and not from zero.
  const std::size_t sounds = fixture.audio().PlayCount("button");
  ASSERT_EQ(player.TapAt(close), &Part("Close"));
  EXPECT_FALSE(game().freeView->activeSelf());
  EXPECT_FALSE(game().isFreeView);
  // Lets a frame pass before looking for the cover, so one added a frame late would be caught as
  // well.
  fixture.Step();
  EXPECT_EQ(Cover(), nullptr);

  // A second press where the button was reaches nothing of the hidden screen.
  GameObject* second = player.TapAt(close);
  // The press may land on nothing or on some part of the machine underneath; what matters is that
  // nothing under freeView receives it.
  EXPECT_TRUE(second == nullptr || !second->IsDescendantOf(*game().freeView));
  // One more sound than before belongs to the first close; the second press must add none.
  EXPECT_EQ(fixture.audio().PlayCount("button"), sounds + 1);
  EXPECT_NE(player.Tap("Spin"), nullptr) << "the machine takes presses again";
}

TEST_F(FreeScreenTest, ClosingBehindAnInterstitialCoversTheMachineUntilItCloses) {
  // A loaded interstitial is what separates this test from the one above: with it, closing shows
  // the ad and puts up the cover.
  fixture.bannerAds().interstitial()->Load();
  player.Tap("Free Credits");
  fixture.Step();
  const Vec2 close = Player::CentreOf(Part("Close"));
  // Empties the call log so that the "interstitial.Show" found below comes from this close.
  fixture.calls().Clear();
  const std::size_t sounds = fixture.audio().PlayCount("button");
  player.TapAt(close);
  EXPECT_TRUE(fixture.calls().Contains("interstitial.Show"));
  EXPECT_FALSE(game().freeView->activeSelf()) << "the screen goes at once";
  // During the ad the two states disagree on purpose: the object is already inactive while the
  // flag stays set until the ad closes.
  EXPECT_TRUE(game().isFreeView) << "its close is still in progress";
  ASSERT_NE(Cover(), nullptr);
  EXPECT_FLOAT_EQ(Cover()->size.x, game().W_WIDTH);
  ASSERT_EQ(ChildNames(*Cover()), std::vector<std::string>{"Loading"});
  EXPECT_EQ(Cover()->FindChild("Loading")->GetComponent<Text>()->text, "LOADING..");

  // Neither the hidden screen nor the machine beneath the cover takes a press.
  EXPECT_EQ(player.TapAt(close), nullptr);
  // The results of these taps are ignored; the unchanged sound count, isSpinning and the hidden
  // screen show that they had no effect.
  player.Tap("Spin");
  player.Tap("Free Credits");
  // Gives a delayed reaction to the taps time to show, and checks that the cover does not go away
  // by itself.
  fixture.Run(2);
  EXPECT_EQ(fixture.audio().PlayCount("button"), sounds + 1);
  EXPECT_FALSE(game().isSpinning);
  EXPECT_FALSE(game().freeView->activeSelf());
  ASSERT_NE(Cover(), nullptr);

  fixture.bannerAds().interstitial()->Open();
  // The flag clears during this call, before another frame, whereas the cover is looked for only
  // after a Step().
  fixture.bannerAds().interstitial()->Close();
  EXPECT_FALSE(game().isFreeView);
  fixture.Step();
  EXPECT_EQ(Cover(), nullptr);
  EXPECT_NE(player.Tap("Spin"), nullptr);
  EXPECT_TRUE(game().isSpinning);
}

TEST_F(FreeScreenTest, AfterAWatchedVideoClosingShowsNoInterstitialAndNoCover) {
  // Loaded first, so that the missing interstitial at the close is due to the watched video and
  // not to having no ad ready.
  fixture.bannerAds().interstitial()->Load();
  player.Tap("Free Credits");
  // The rewarded video has to be loaded before the button is tapped and shown to completion after
  // it; "Ok" then collects the reward, which leaves isAdWatched set.
  fixture.videoAds().CompleteLoad("Android_Rewarded");
  player.Tap("RewardAds");
  fixture.videoAds().CompleteShow("Android_Rewarded", ShowCompletionState::kCompleted);
  player.Tap("Ok");  // collect
  ASSERT_TRUE(game().isAdWatched);
  fixture.calls().Clear();
  player.Tap("Close");
  EXPECT_FALSE(fixture.calls().Contains("interstitial.Show"));
  EXPECT_FALSE(game().freeView->activeSelf());
  EXPECT_FALSE(game().isFreeView);
  // The close uses the flag up, so one video spares the player one interstitial.
  EXPECT_FALSE(game().isAdWatched);
  EXPECT_EQ(Cover(), nullptr);

  // The next close, with no video in between, shows the interstitial again.
  player.Tap("Free Credits");
  // The interstitial loaded at the start has not been shown yet, so it is still there for this
  // close. The log was cleared before the first close and held no Show then, so a match must come
  // from here.
  player.Tap("Close");
  EXPECT_TRUE(fixture.calls().Contains("interstitial.Show"));
}

}  // namespace
}  // namespace briskal
