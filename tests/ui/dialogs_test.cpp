// The confirm dialog, the alert and the review prompt through the real start
// scene: what each window is made of, what its buttons do, and the review
// prompt's one lasting answer.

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
#include "tests/support/windows.h"

namespace briskal {
namespace {

using testing::ChildNames;
using testing::DesignScreen;
using testing::ExpectColor;
using testing::GameFixture;
using testing::NthChild;
using testing::OpenDialogs;
using testing::Player;

// Looks up a child that must exist. A miss is recorded as a failure without ending the test, and
// the parent is returned so that the caller still holds a valid reference; checks after that
// describe the parent.
const GameObject& Child(const GameObject& parent, std::string_view name) {
  if (const GameObject* child = NthChild(parent, name)) return *child;
  ADD_FAILURE() << "no child " << name << " under " << parent.name();
  return parent;
}

// The object must carry a Text, as the pointer is dereferenced unchecked.
const Text& TextOf(const GameObject& object) {
  return *object.GetComponent<Text>();
}

// Compares positions relative to the parent, so a button's numbers count from the popup's centre
// and don't depend on the screen.
void ExpectAt(const GameObject& object, float x, float y) {
  EXPECT_FLOAT_EQ(object.localPosition.x, x) << object.name();
  EXPECT_FLOAT_EQ(object.localPosition.y, y) << object.name();
}

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override { fixture.Launch(); }
  Game& game() { return fixture.game(); }
  // The one window open in bannerView.
  const GameObject& Window() {
    // Call it only with a window open: a wrong count is reported without ending the test, and
    // front() needs at least one child.
    EXPECT_EQ(game().bannerView->children().size(), 1u);
    return *game().bannerView->children().front();
  }

  // Declared before player, which is built from it and must be destroyed first.
  GameFixture fixture{DesignScreen()};
  Player player{fixture};
};

TEST_F(DialogTest, TheConfirmDialogIsBuiltOverBothScreens) {
  // The callback is left empty, as this test looks only at the layout.
  game().ShowConfirm("Title text", "Body text", "No", "Yes", {});
  const GameObject& bg = Window();
  EXPECT_EQ(bg.name(), "BG");
  EXPECT_FLOAT_EQ(bg.size.x, game().W_WIDTH);
  EXPECT_FLOAT_EQ(bg.size.y, game().W_HEIGHT);
  EXPECT_EQ(bg.GetComponent<Image>()->sprite, nullptr);
  ExpectColor(bg.GetComponent<Image>()->color, {0, 0, 0, 0.5f}, "dimmer");
  EXPECT_TRUE(bg.GetComponent<Image>()->raycastTarget) << "it takes every touch";

  const GameObject& popup = Child(bg, "Popup");
  EXPECT_EQ(popup.GetComponent<Image>()->sprite->path, "Images/popup_empty");
  EXPECT_EQ(popup.GetComponent<Image>()->type, ImageType::kSliced);
  EXPECT_FLOAT_EQ(popup.size.x, 540);
  EXPECT_FLOAT_EQ(popup.size.y, 360);
  // The order is checked too, not just the presence of each child.
  EXPECT_EQ(ChildNames(popup), (std::vector<std::string>{"Title", "Body", "Cancel", "Ok"}));

  const GameObject& title = Child(popup, "Title");
  ExpectAt(title, 0, 120);
  EXPECT_EQ(TextOf(title).text, "Title text");
  EXPECT_EQ(TextOf(title).fontSize, 40);
  ExpectColor(TextOf(title).color, {1, 0.92156863f, 0.015686275f, 1}, "title");
  EXPECT_EQ(TextOf(title).font, "Fonts/Rambla-Bold");
  const GameObject& body = Child(popup, "Body");
  ExpectAt(body, 0, 5);
  EXPECT_EQ(TextOf(body).text, "Body text");
  EXPECT_EQ(TextOf(body).fontSize, 35);
  ExpectColor(TextOf(body).color, Game::COLOR_IVORY, "body");
  EXPECT_FLOAT_EQ(body.size.x, 420);
  EXPECT_FLOAT_EQ(body.size.y, 200);

  struct ButtonCase {
    const char* name;
    float x;
    const char* caption;
  };
  // The buttons mirror each other about the popup's centre. At 220 wide and 120 off centre they
  // span -230 to -10 and 10 to 230, which leaves a gap of 20 and stays within the popup's half
  // width of 270.
  for (const ButtonCase& c : {ButtonCase{"Cancel", -120, "No"}, ButtonCase{"Ok", 120, "Yes"}}) {
    const GameObject& button = Child(popup, c.name);
    ExpectAt(button, c.x, -120);
    EXPECT_EQ(button.GetComponent<Image>()->sprite->path, "Images/bt_blue_s");
    EXPECT_FLOAT_EQ(button.size.x, 220);
    EXPECT_FLOAT_EQ(button.size.y, 60);
    EXPECT_EQ(button.GetComponent<Button>()->transition, ButtonTransition::kColorTint);
    // The caption is a child with the same name as its button, hence the second lookup by c.name.
    const GameObject& caption = Child(button, c.name);
    EXPECT_EQ(TextOf(caption).text, c.caption);
    ExpectColor(TextOf(caption).color, {0, 0, 0, 1}, c.name);
    // The confirm dialog has plain black captions; the outlined white one belongs to the alert,
    // checked in AlertLayoutTest.
    EXPECT_EQ(caption.GetComponent<Outline>(), nullptr);
  }
}

// Closing has two stages: the dialog leaves the list of open ones during the tap, while its
// objects remain in bannerView until the frame ends. That is why a Step comes before each check
// that bannerView is empty.
TEST_F(DialogTest, CancelOnlyClosesAndOkRunsTheCallbackThenCloses) {
  int confirmed = 0;
  game().ShowConfirm("T", "B", "No", "Yes", [&] { ++confirmed; });
  ASSERT_NE(player.Tap("Cancel"), nullptr);
  EXPECT_TRUE(OpenDialogs(game()).empty()) << "closed at once";
  fixture.Step();
  EXPECT_TRUE(game().bannerView->children().empty()) << "destroyed by the end of the frame";
  EXPECT_EQ(confirmed, 0);

  game().ShowConfirm("T", "B", "No", "Yes", [&] { ++confirmed; });
  // Counted just before the tap, because the Cancel above may have added to the total; only the
  // difference of one belongs to Ok.
  const std::size_t sounds = fixture.audio().PlayCount("button");
  player.Tap("Ok");
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(fixture.audio().PlayCount("button"), sounds + 1);
  fixture.Step();
  EXPECT_TRUE(game().bannerView->children().empty());

  game().ShowConfirm("T", "B", "No", "Yes", {});
  player.Tap("Ok");  // an empty callback is skipped
  fixture.Step();
  EXPECT_TRUE(game().bannerView->children().empty());
}

TEST_F(DialogTest, TwoDialogsStackIndependently) {
  game().ShowConfirm("First", "B", "No", "Yes", {});
  game().ShowConfirm("Second", "B", "No", "Yes", {});
  EXPECT_EQ(OpenDialogs(game()), (std::vector<std::string>{"First", "Second"}));
}

// One alert layout: an empty icon path means no icon, and bodyY is where the body text must then
// sit.
struct AlertCase {
  const char* name;
  const char* icon;
  float bodyY;
};

class AlertLayoutTest : public DialogTest, public ::testing::WithParamInterface<AlertCase> {};

TEST_P(AlertLayoutTest, KeepsTheBodyCentredUnlessAnIconTakesItsPlace) {
  const AlertCase& c = GetParam();
  // With an icon the body moves from 5 down to -30. The icon is 100 high and centred at 30, so it
  // covers -20 to 80, where the body would otherwise be centred.
  game().ShowAlert("T", "B", "Fine", {}, c.icon);
  const GameObject& popup = Child(Window(), "Popup");
  ExpectAt(Child(popup, "Body"), 0, c.bodyY);
  const bool hasIcon = std::string(c.icon) != "";
  // The icon comes after the body and before the button among the children.
  EXPECT_EQ(ChildNames(popup), hasIcon ? (std::vector<std::string>{"Title", "Body", "Icon", "Ok"})
                                       : (std::vector<std::string>{"Title", "Body", "Ok"}));
  if (hasIcon) {
    const GameObject& icon = Child(popup, "Icon");
    ExpectAt(icon, 0, 30);
    EXPECT_EQ(icon.GetComponent<Image>()->sprite->path, c.icon);
    EXPECT_FLOAT_EQ(icon.size.x, 100);
    EXPECT_FLOAT_EQ(icon.size.y, 100);
  }
  const GameObject& ok = Child(popup, "Ok");
  ExpectAt(ok, 0, -120);
  const GameObject& caption = Child(ok, "Ok");
  EXPECT_EQ(TextOf(caption).text, "Fine");
  ExpectColor(TextOf(caption).color, {1, 1, 1, 1}, "caption");
  ASSERT_NE(caption.GetComponent<Outline>(), nullptr);
  ExpectColor(caption.GetComponent<Outline>()->effectColor, {0, 0, 0, 1}, "outline");
}

INSTANTIATE_TEST_SUITE_P(Cases, AlertLayoutTest,
                         ::testing::Values(AlertCase{"NoIcon", "", 5},
                                           AlertCase{"Icon", "Images/icon_cherry", -30}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first tap closes the alert, but its objects live until the end of the frame, so a second tap
// could still land on the button. The callback must not run again.
TEST_F(DialogTest, AnAlertPressedTwiceInOneFrameRunsItsCallbackOnce) {
  int confirmed = 0;
  game().ShowAlert(
      "T", "B", "Fine", [&] { ++confirmed; }, "");
  // Worked out once before the first tap, so both taps hit the same point even though the alert is
  // closing.
  const Vec2 ok = Player::CentreOf(*fixture.Find("Ok"));
  player.TapAt(ok);
  player.TapAt(ok);
  EXPECT_EQ(confirmed, 1);
  fixture.Step();
  EXPECT_TRUE(game().bannerView->children().empty());
}

TEST_F(DialogTest, AClosedReviewPromptOpensNothing) {
  game().ShowReviewAlert(false);
  EXPECT_TRUE(game().bannerView->children().empty());
}

TEST_F(DialogTest, TheReviewPromptAsksForStars) {
  game().ShowReviewAlert(true);
  const GameObject& popup = Child(Window(), "Popup");
  EXPECT_EQ(TextOf(Child(popup, "Title")).text, "Enjoying Briskal Slots?");
  // The adjacent literals join into one string, with three stars from the first line and two from
  // the second, five in all.
  EXPECT_EQ(TextOf(Child(popup, "Body")).text,
            "Please rate us or leave us a review!!\n<size=50><color=#ff9900>\u2605\u2605\u2605"
            "\u2605\u2605</color></size>");
  // The outer Child finds the button and the inner one its caption, which has the same name.
  EXPECT_EQ(TextOf(Child(Child(popup, "Cancel"), "Cancel")).text, "Later");
  EXPECT_EQ(TextOf(Child(Child(popup, "Ok"), "Ok")).text, "Rate Now");
}

TEST_F(DialogTest, LaterChangesNothingAndThePromptMayComeAgain) {
  game().ShowReviewAlert(true);
  player.Tap("Cancel");
  fixture.Step();
  EXPECT_FALSE(game().isReview);
  // Later leaves no saved value at all, rather than a saved refusal, so the prompt may open again
  // below.
  EXPECT_FALSE(fixture.Saved("isReview"));
  game().ShowReviewAlert(true);
  EXPECT_EQ(OpenDialogs(game()), (std::vector<std::string>{testing::kReviewTitle}));
}

TEST_F(DialogTest, RateNowIsRememberedAcrossARestart) {
  game().ShowReviewAlert(true);
  player.Tap("Ok");
  fixture.Step();
  EXPECT_TRUE(game().isReview);
  // The flag is stored as the text "True", so a change of spelling would break reading back what
  // players have already saved.
  EXPECT_EQ(fixture.Saved("isReview"), "True");
  EXPECT_TRUE(fixture.calls().Contains("links.Open market://details?id="))
      << "the store's review page";
  EXPECT_TRUE(game().bannerView->children().empty());

  // A second Launch on the same fixture stands for a restart: the new game can know the answer
  // only from what was saved.
  fixture.Launch();
  EXPECT_TRUE(fixture.game().isReview);
}

}  // namespace
}  // namespace briskal
