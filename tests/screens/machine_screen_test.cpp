// The machine screen as the start scene builds it: every object in its
// place, the saved state shown from the first frame, the buttons wired.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/game.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/outline.h"
#include "engine/ui/text.h"
#include "reels/effect.h"
#include "reels/item.h"
#include "reels/reel.h"
#include "screens/machine_fit.h"
#include "tests/support/game_fixture.h"
#include "tests/support/player.h"
#include "tests/support/scene_queries.h"
#include "ui/blink.h"
#include "ui/number.h"

namespace briskal {
namespace {

using testing::ChildNames;
using testing::DesignScreen;
using testing::FixtureOptions;
using testing::GameFixture;
using testing::NthChild;
using testing::Player;

// A table of cases, each over its own start scene launched on the design screen.
template <class Case>
class LaunchedScreenTest : public ::testing::TestWithParam<Case> {
 protected:
  // Runs before each case's body, so derived tests find a finished scene. Tests that must save
  // preferences or set the screen size before the launch build their own GameFixture instead.
  void SetUp() override { fixture.Launch(); }

  GameFixture fixture{DesignScreen()};
};

// A case's name from the object it is about: "Free Credits" gives FreeCredits.
std::string CaseName(std::string objectName) {
  // GoogleTest accepts only letters, digits and underscores in a case name, so the spaces have to
  // go.
  std::erase(objectName, ' ');
  return objectName;
}

// The parent of the machine's parts. Searching from here keeps a test away from objects of the
// same name on the free-credits screen, such as "Credits".
GameObject& Machine(GameFixture& fixture) {
  GameObject* machine = fixture.Find("Machine");
  // ASSERT_NE returns without a value and so cannot be used in a function that returns a
  // reference. A missing machine is reported here and then still dereferenced.
  EXPECT_NE(machine, nullptr);
  return *machine;
}

TEST(MachineScreenTest, BuildsItsObjectsInDrawingOrder) {
  GameFixture fixture(DesignScreen());
  Game& game = fixture.Launch();
  ASSERT_NE(game.gameView, nullptr);
  EXPECT_EQ(ChildNames(*game.gameView), (std::vector<std::string>{"BG"}));
  EXPECT_EQ(ChildNames(*fixture.Find("BG")), (std::vector<std::string>{"Machine"}));
  // The three reel panels share one name, which is why other tests pick them by their position
  // among siblings. The covers, the payline and the number boxes come later in the list and are
  // drawn over the panels.
  EXPECT_EQ(ChildNames(Machine(fixture)),
            (std::vector<std::string>{"Setting", "Pays", "Panel", "Panel", "Panel", "ReelCover_0",
                                      "ReelCover_1", "ReelCover_2", "Line", "Jackpot", "Bet", "Win",
                                      "Credits", "Spin", "BetMax", "BetOne", "Leaderboard",
                                      "Free Credits"}));
  for (const char* box : {"Bet", "Win", "Credits"}) {
    // The parts of "Credits" drop the final s: "Bet" gives "Bet Shadow", but "Credits" gives
    // "Credit Shadow". Wrapping box in a string makes this a comparison of text, not of pointers.
    const std::string stem = std::string(box) == "Credits" ? "Credit" : box;
    // The shadow must come first, so that the lit number is drawn over the ghost digits.
    EXPECT_EQ(ChildNames(*fixture.Find(box)),
              (std::vector<std::string>{stem + " Shadow", stem + " Number", stem + " Label"}));
  }
}

// A picture of the screen: its parent, picture, size and place.
struct PictureCase {
  const char* name;
  int nth;  // among siblings of the same name
  const char* picture;
  Vec2 size;  // (0, 0): the picture's own size
  // Has no effect when size is (0, 0); the test then expects kSimple whatever is written here.
  ImageType type;
  Vec3 position;
};

class MachineScreenPictureTest : public LaunchedScreenTest<PictureCase> {};

TEST_P(MachineScreenPictureTest, StandsInItsPlace) {
  const PictureCase& c = GetParam();
  // "BG" is the machine's parent and "Machine" cannot be its own child, so these two are found in
  // the whole scene; everything else must be a direct child of the machine.
  GameObject* object = std::string(c.name) == "BG" || std::string(c.name) == "Machine"
                           ? fixture.Find(c.name)
                           : NthChild(Machine(fixture), c.name, c.nth);
  ASSERT_NE(object, nullptr);
  const Image* image = object->GetComponent<Image>();
  ASSERT_NE(image, nullptr);
  // Stops here with the picture's name, because the lines below read the sprite.
  ASSERT_NE(image->sprite, nullptr) << "the picture " << c.picture << " is missing";
  EXPECT_EQ(image->sprite->path, c.picture);
  // An empty size stands for the sprite's own. "Bet" with {74, 55} must have that size and be
  // sliced, while "Setting" with {} must match its sprite's nativeSize and be kSimple.
  const bool native = c.size == Vec2{};
  EXPECT_EQ(object->size, native ? image->sprite->nativeSize : c.size);
  EXPECT_EQ(image->type, native ? ImageType::kSimple : c.type);
  EXPECT_EQ(object->localPosition, c.position);
  // Scale must stay at one, so a picture cannot reach its expected look by being scaled instead of
  // sized.
  EXPECT_EQ(object->localScale, (Vec3{1, 1, 1}));
}

// The sibling number is part of the case name, giving Panel0, Panel1 and Panel2; without it the
// three panels would produce duplicate names, which GoogleTest rejects. Panels and covers share
// their places, x -200, 0 and 200 at y -90, so a panel and its cover have to be moved together.
INSTANTIATE_TEST_SUITE_P(
    Cases, MachineScreenPictureTest,
    ::testing::Values(
        PictureCase{"BG", 0, "Images/pattern", {640, 1136}, ImageType::kTiled, {0, 0, 0}},
        PictureCase{"Machine", 0, "Images/bg", {}, ImageType::kSimple, {0, 0, 0}},
        PictureCase{"Panel", 0, "Images/reel", {}, ImageType::kSimple, {-200, -90, 0}},
        PictureCase{"Panel", 1, "Images/reel", {}, ImageType::kSimple, {0, -90, 0}},
        PictureCase{"Panel", 2, "Images/reel", {}, ImageType::kSimple, {200, -90, 0}},
        PictureCase{"ReelCover_0", 0, "Images/reel_cover", {}, ImageType::kSimple, {-200, -90, 0}},
        PictureCase{"ReelCover_1", 0, "Images/reel_cover", {}, ImageType::kSimple, {0, -90, 0}},
        PictureCase{"ReelCover_2", 0, "Images/reel_cover", {}, ImageType::kSimple, {200, -90, 0}},
        PictureCase{"Line", 0, "Images/line_0", {}, ImageType::kSimple, {0, -90, 0}},
        PictureCase{"Bet", 0, "Images/number_bg", {74, 55}, ImageType::kSliced, {240, -295, 0}},
        PictureCase{"Win", 0, "Images/number_bg", {151, 55}, ImageType::kSliced, {90, -295, 0}},
        PictureCase{
            "Credits", 0, "Images/number_bg", {253, 55}, ImageType::kSliced, {-150, -295, 0}},
        PictureCase{"Setting", 0, "Images/bt_setting", {}, ImageType::kSimple, {280, 528, 0}},
        PictureCase{"Pays", 0, "Images/bt_help", {}, ImageType::kSimple, {-280, 528, 0}},
        PictureCase{"Spin", 0, "Images/bt_spin", {}, ImageType::kSimple, {220, -400, 0}},
        PictureCase{"BetMax", 0, "Images/bt_betmax", {}, ImageType::kSimple, {100, -400, 0}},
        PictureCase{"BetOne", 0, "Images/bt_betone", {}, ImageType::kSimple, {-10, -400, 0}},
        PictureCase{"Leaderboard", 0, "Images/bt_leader", {}, ImageType::kSimple, {-120, -400, 0}},
        PictureCase{"Free Credits", 0, "Images/bt_free", {}, ImageType::kSimple, {-230, -400, 0}}),
    [](const auto& info) { return CaseName(info.param.name + std::to_string(info.param.nth)); });

TEST(MachineScreenTest, EachReelRunsInAClippingPanelUnderItsCover) {
  GameFixture fixture(DesignScreen());
  Game& game = fixture.Launch();
  for (int i = 0; i < 3; ++i) {
    // Selected by order among the equally named panels, so i counts them in drawing order, which
    // is also left to right.
    GameObject* panel = NthChild(Machine(fixture), "Panel", i);
    ASSERT_NE(panel, nullptr);
    const Mask* mask = panel->GetComponent<Mask>();
    ASSERT_NE(mask, nullptr);
    // The panel is both the clipping shape and a visible picture; with this off it would still
    // clip but not be drawn.
    EXPECT_TRUE(mask->showMaskGraphic);

    // The strip has to be inside the panel, since a mask clips only what lies below it in the
    // hierarchy.
    GameObject* strip = NthChild(*panel, "Reel_" + std::to_string(i));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->size, (Vec2{200, 200}));
    EXPECT_EQ(strip->localPosition, (Vec3{0, 0, 0}));
    EXPECT_EQ(strip->GetComponent<Image>(), nullptr) << "a plain rectangle";
    // Ties the game's array to the screen: entry i must be the very component inside panel i, and
    // must report the same index. A swapped pair would animate the wrong column.
    EXPECT_EQ(game.reels[static_cast<std::size_t>(i)], strip->GetComponent<Reel>());
    EXPECT_EQ(game.reels[static_cast<std::size_t>(i)]->index(), i);
    // Checks that the launch has set all three callbacks, not what they do when called.
    ASSERT_TRUE(game.reels[static_cast<std::size_t>(i)]->OnReelBroke);
    ASSERT_TRUE(game.reels[static_cast<std::size_t>(i)]->OnReelStopped);
    ASSERT_TRUE(game.reels[static_cast<std::size_t>(i)]->OnReelAdjusted);

    // The cover is not a child of the panel, so the panel's mask does not clip it.
    GameObject* cover = fixture.Find("ReelCover_" + std::to_string(i));
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(game.reels_effect[static_cast<std::size_t>(i)], cover->GetComponent<Effect>());
  }
  // Asserted before entry 0 is read; the game has a single payline.
  ASSERT_EQ(game.paylineImages.size(), 1u);
  EXPECT_EQ(game.paylineImages[0], fixture.Find("Line")->GetComponent<Image>());
}

// What the three labels of each number box share: the unlit ghost digits,
// the lit number over them, and the caption above.
struct LabelStyle {
  // A view and not a copy, which is fine for the Game font constants used below because they
  // outlive the cases.
  std::string_view font;
  int fontSize;
  Color color;
  Vec3 position;
  // True asks for an outline in the one dark red that the test checks; false asks that there be no
  // Outline component at all.
  bool outlined;
};

// Font, size and position equal those of kNumber, so that the ghost digits lie exactly under the
// lit ones. The colour is 100, 90, 90 out of 255 at half opacity: 100 / 255 = 0.39215687 and 90 /
// 255 = 0.3529412.
constexpr LabelStyle kShadow{
    Game::NUMBER_FONT, 45, {0.39215687f, 0.3529412f, 0.3529412f, 0.5f}, {0, 5, 0}, false};
constexpr LabelStyle kNumber{Game::NUMBER_FONT, 45, {1, 0, 0, 1}, {0, 5, 0}, true};
constexpr LabelStyle kCaption{Game::COMMON_FONT, 25, {1, 1, 1, 1}, {0, 40, 0}, false};
constexpr auto kCentre = TextAnchor::kMiddleCenter;
constexpr auto kRight = TextAnchor::kMiddleRight;

// A label of the number boxes.
struct LabelCase {
  const char* name;
  const char* parent;
  const char* text;
  LabelStyle style;
  // A shadow and its number are given the same box, which together with the shared position keeps
  // them aligned.
  Vec2 box;
  TextAnchor anchor;
};

class MachineScreenLabelTest : public LaunchedScreenTest<LabelCase> {};

TEST_P(MachineScreenLabelTest, ShowsItsText) {
  const LabelCase& c = GetParam();
  GameObject* object = fixture.Find(c.name);
  ASSERT_NE(object, nullptr);
  // Makes sure that the label sits in the right number box and not merely somewhere in the scene.
  EXPECT_EQ(object->parent()->name(), c.parent);
  const Text* text = object->GetComponent<Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, c.text);
  EXPECT_EQ(text->font, c.style.font);
  EXPECT_EQ(text->fontSize, c.style.fontSize);
  // With best fit on, fontSize is no guarantee of the size drawn: the text is fitted to its box,
  // so a long balance can be drawn smaller.
  EXPECT_TRUE(text->bestFit);
  EXPECT_EQ(text->color, c.style.color);
  EXPECT_EQ(object->size, c.box);
  EXPECT_EQ(text->alignment, c.anchor);
  EXPECT_FLOAT_EQ(text->lineSpacing, 1.0f);
  EXPECT_EQ(object->localPosition, c.style.position);
  const Outline* outline = object->GetComponent<Outline>();
  // Compares presence in both directions, so an outline that is missing and one that should not be
  // there both fail.
  EXPECT_EQ(outline != nullptr, c.style.outlined);
  // Only the lit numbers get here with an outline; 0.5882353 is 150 / 255.
  if (outline) {
    EXPECT_EQ(outline->effectColor, (Color{0.5882353f, 0, 0, 1}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MachineScreenLabelTest,
    ::testing::Values(
        LabelCase{"Bet Shadow", "Bet", "8", kShadow, {40, 100}, kCentre},
        LabelCase{"Bet Number", "Bet", "3", kNumber, {40, 100}, kCentre},
        LabelCase{"Bet Label", "Bet", "BET", kCaption, {200, 100}, kCentre},
        // Ghosts aligned as their lit digits, so that a longer number stays on them.
        LabelCase{"Win Shadow", "Win", "8,888", kShadow, {100, 100}, kRight},
        LabelCase{"Win Number", "Win", "0", kNumber, {100, 100}, kRight},
        LabelCase{"Win Label", "Win", "WINNINGS", kCaption, {200, 100}, kCentre},
        LabelCase{"Credit Shadow", "Credits", "888,888,888", kShadow, {210, 100}, kRight},
        LabelCase{"Credit Number", "Credits", "300", kNumber, {210, 100}, kRight},
        LabelCase{"Credit Label", "Credits", "CREDITS", kCaption, {200, 100}, kCentre}),
    [](const auto& info) { return CaseName(info.param.name); });

// Compares addresses, not contents: the game must hold the components that are in the scene, or
// its later updates would change something the player cannot see.
TEST(MachineScreenTest, KeepsReferencesForTheSpinCycle) {
  GameFixture fixture(DesignScreen());
  Game& game = fixture.Launch();
  EXPECT_EQ(game.betNumber, fixture.Find("Bet Number")->GetComponent<Text>());
  EXPECT_EQ(game.winNumber, fixture.Find("Win Number")->GetComponent<Text>());
  EXPECT_EQ(game.creditNumber, fixture.Find("Credit Number")->GetComponent<Number>());
  EXPECT_EQ(game.freeCreditBlink, fixture.Find("Free Credits")->GetComponent<Blink>());
}

// The row buttons swap to their "_on" picture while held; the settings
// button darkens instead.
struct ButtonCase {
  const char* name;
  const char* pressed;  // null: colour tint
};

class MachineScreenButtonTest : public LaunchedScreenTest<ButtonCase> {};

TEST_P(MachineScreenButtonTest, ShowsItsPressFeedback) {
  const ButtonCase& c = GetParam();
  const Button* button = fixture.Find(c.name)->GetComponent<Button>();
  ASSERT_NE(button, nullptr);
  // The tint or sprite swap acts on the target graphic, so it has to be the button's own image.
  EXPECT_EQ(button->targetGraphic, fixture.Find(c.name)->GetComponent<Image>());
  EXPECT_EQ(button->disabledSprite, nullptr);
  // A tinting button has no pressed picture to compare, so its case ends here.
  if (!c.pressed) {
    EXPECT_EQ(button->transition, ButtonTransition::kColorTint);
    return;
  }
  EXPECT_EQ(button->transition, ButtonTransition::kSpriteSwap);
  ASSERT_NE(button->pressedSprite, nullptr);
  EXPECT_EQ(button->pressedSprite->path, c.pressed);
}

INSTANTIATE_TEST_SUITE_P(Cases, MachineScreenButtonTest,
                         ::testing::Values(ButtonCase{"Setting", nullptr},
                                           ButtonCase{"Pays", nullptr},
                                           ButtonCase{"Spin", "Images/bt_spin_on"},
                                           ButtonCase{"BetMax", "Images/bt_betmax_on"},
                                           ButtonCase{"BetOne", "Images/bt_betone_on"},
                                           ButtonCase{"Leaderboard", "Images/bt_leader_on"},
                                           ButtonCase{"Free Credits", "Images/bt_free_on"}),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST(MachineScreenTest, TheSettingButtonOpensTheSettingsPanelOverTheMachine) {
  GameFixture fixture(DesignScreen());
  Game& game = fixture.Launch();
  Player player(fixture);
  // Tap returns the object that received the press, so this also shows that nothing lies over the
  // button.
  EXPECT_EQ(player.Tap("Setting"), fixture.Find("Setting"));
  // The panel is added as a second child of gameView, after the machine's BG. Both are called
  // "BG", so they are told apart by position, and the count is asserted before index 1 is used.
  ASSERT_EQ(game.gameView->children().size(), 2u);
  EXPECT_EQ(game.gameView->children()[1]->name(), "BG") << "drawn over the machine";
  EXPECT_NE(game.gameView->children()[1]->FindChild("Sound"), nullptr);
}

TEST(MachineScreenTest, TheFreeCreditsButtonOpensTheFreeCreditsScreen) {
  GameFixture fixture(DesignScreen());
  Game& game = fixture.Launch();
  Player player(fixture);
  // Asserted first, so that the active state below is known to be the work of the tap.
  ASSERT_FALSE(game.freeView->activeSelf());
  EXPECT_EQ(player.Tap("Free Credits"), fixture.Find("Free Credits"));
  EXPECT_TRUE(game.freeView->activeSelf());
  EXPECT_TRUE(game.isFreeView);
}

// The leaderboard button's tap reaches its handler, which signs in first.
TEST(MachineScreenTest, TheLeaderboardButtonAsksTheGameServiceToSignIn) {
  GameFixture fixture(DesignScreen());
  fixture.Launch();
  Player player(fixture);
  // Drops whatever the launch has logged, so that the sign-in request found below was made by the
  // tap.
  fixture.calls().Clear();
  EXPECT_EQ(player.Tap("Leaderboard"), fixture.Find("Leaderboard"));
  EXPECT_TRUE(fixture.calls().Contains("gameService.Authenticate prompt"));
}

// The settings button follows the top-right corner of the visible canvas, the
// pays button the top-left; everything else keeps its place from the centre.
struct CornerCase {
  int screenWidth;
  int screenHeight;
  // The expected place of the settings button, measured from the canvas centre; the pays button is
  // expected at the same height with x negated.
  Vec3 setting;
};

class MachineScreenCornerTest : public ::testing::TestWithParam<CornerCase> {};

// The canvas shows at least 640 x 1136 units, and the corner is half of that from the centre. At
// 640 x 1136 this gives 320 - 40 = 280 and 568 - 40 = 528. At 768 x 1136 the canvas widens, so x
// is 384 - 40 = 344. At 1080 x 1920 the scale is 1080 / 640 = 1.6875, so the height is 1137.78 and
// y is 568.89 - 40 = 528.89.
TEST_P(MachineScreenCornerTest, TheSettingButtonSitsFortyUnitsInFromTheCorner) {
  const CornerCase& c = GetParam();
  // The screen size has to be in the options before the fixture is built, as the layout is checked
  // straight after the launch.
  FixtureOptions options;
  options.screenWidth = c.screenWidth;
  options.screenHeight = c.screenHeight;
  GameFixture fixture(options);
  Game& game = fixture.Launch();
  const Vec3 at = fixture.Find("Setting")->localPosition;
  // A tolerance is needed because 528.89 is itself a rounded value.
  EXPECT_NEAR(at.x, c.setting.x, 0.01f);
  EXPECT_NEAR(at.y, c.setting.y, 0.01f);
  const Vec3 mirror = fixture.Find("Pays")->localPosition;
  EXPECT_NEAR(mirror.x, -c.setting.x, 0.01f);
  EXPECT_NEAR(mirror.y, c.setting.y, 0.01f);
  // The background grows with the visible canvas, unlike the row buttons and the machine checked
  // next.
  EXPECT_EQ(fixture.Find("BG")->size, (Vec2{game.W_WIDTH, game.W_HEIGHT}));
  EXPECT_EQ(fixture.Find("Spin")->localPosition, (Vec3{220, -400, 0}));
  EXPECT_EQ(fixture.Find("Machine")->localPosition, (Vec3{0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Cases, MachineScreenCornerTest,
                         ::testing::Values(CornerCase{640, 1136, {280, 528, 0}},
                                           CornerCase{768, 1136, {344, 528, 0}},
                                           CornerCase{1080, 1920, {280, 528.89f, 0}}),
                         [](const auto& info) {
                           // Gives names such as 1080x1920.
                           return std::to_string(info.param.screenWidth) + "x" +
                                  std::to_string(info.param.screenHeight);
                         });

class MachineScreenBetTest : public ::testing::TestWithParam<int> {};

TEST_P(MachineScreenBetTest, ShowsTheSavedBet) {
  GameFixture fixture(DesignScreen());
  // Saved before the launch, because the start scene takes its bet from the preferences as it is
  // built.
  fixture.prefs().SetInt("Bet", GetParam());
  Game& game = fixture.Launch();
  EXPECT_EQ(game.betNumber->text, std::to_string(GetParam()));
  // The ghost digit does not follow the bet: an 8 lights all seven segments, so it suits whatever
  // number lies on top.
  EXPECT_EQ(fixture.Find("Bet Shadow")->GetComponent<Text>()->text, "8");
}

// The jackpot plate shows the largest win of the bet, and follows it.
TEST(MachineScreenTest, TheJackpotPlateShowsTheTopPrizeOfTheBet) {
  GameFixture fixture(DesignScreen());
  fixture.prefs().SetInt("Bet", 3);
  fixture.Launch();
  Player player(fixture);
  // Kept across the taps below, so the plate's text has to be changed in place and not by building
  // a new object.
  const Text* jackpot = fixture.Find("Jackpot")->GetComponent<Text>();
  EXPECT_EQ(jackpot->text, "JACKPOT 4000");
  // Starting from bet 3, BetOne wraps round to 1 and then goes to 2 and 3, so the prizes come as
  // 1000, 2500 and 4000.
  for (const char* expected : {"JACKPOT 1000", "JACKPOT 2500", "JACKPOT 4000"}) {
    player.Tap("BetOne");
    EXPECT_EQ(jackpot->text, expected);
    fixture.Step();
  }
  // The taps have left the bet at 3, so it is set again before the second launch. That launch
  // builds the scene anew, which is why the plate is looked up again instead of using the old
  // pointer.
  fixture.prefs().SetInt("Bet", 1);
  fixture.Launch();
  EXPECT_EQ(fixture.Find("Jackpot")->GetComponent<Text>()->text, "JACKPOT 1000");
}

INSTANTIATE_TEST_SUITE_P(Cases, MachineScreenBetTest, ::testing::Values(1, 2, 3),
                         ::testing::PrintToStringParamName());

TEST(MachineScreenTest, ShowsTheSavedBalanceAtOnceWithoutCounting) {
  GameFixture fixture(DesignScreen());
  fixture.prefs().SetLong("Credit", 1234567);
  Game& game = fixture.Launch();
  EXPECT_EQ(game.creditNumber->current(), 1234567);
  EXPECT_FALSE(game.creditNumber->isCounting());
  EXPECT_EQ(fixture.Find("Credit Number")->GetComponent<Text>()->text, "1,234,567");
  // Time passes and the text must stay the same; a count still on its way would change it and, as
  // the next test shows, play a sound for each step.
  fixture.Run(2);
  EXPECT_EQ(fixture.Find("Credit Number")->GetComponent<Text>()->text, "1,234,567");
  EXPECT_TRUE(fixture.audio().played().empty()) << "no credit sound at start-up";
}

TEST(MachineScreenTest, EachCountingStepPlaysTheCreditSoundAtHalfVolume) {
  GameFixture fixture(DesignScreen());
  Game& game = fixture.Launch();
  // A new player has 300, so the target is 303 and the count takes three steps. Only the displayed
  // number is moved; _credit keeps its value.
  game.creditNumber->SetNumberWithAnimation(game._credit + 3, {});
  fixture.Run(1);
  const auto& played = fixture.audio().played();
  // One sound per step, so exactly three; the number reached is checked separately below.
  ASSERT_EQ(played.size(), 3u);
  for (const auto& p : played) {
    EXPECT_EQ(p.clip, "credit");
    EXPECT_FLOAT_EQ(p.volume, 0.5f);
  }
  EXPECT_EQ(game.creditNumber->current(), 303);
}

// The reels stand where the last spin left them, from the first frame.
struct ReelsCase {
  const char* saved;  // null: a new player
  // The strip index expected on the payline for each reel, from left to right.
  std::array<std::int32_t, 3> positions;
};

class MachineScreenReelsTest : public ::testing::TestWithParam<ReelsCase> {};

TEST_P(MachineScreenReelsTest, ShowTheSavedStopPositions) {
  const ReelsCase& c = GetParam();
  GameFixture fixture(DesignScreen());
  // With null, nothing is saved, and all three reels are expected at index 0.
  if (c.saved) fixture.prefs().SetString("Reel", c.saved);
  Game& game = fixture.Launch();
  for (std::size_t i = 0; i < 3; ++i) {
    const std::int32_t p = c.positions[i];
    const auto& items = game.reels[i]->items();
    ASSERT_EQ(items.size(), 30u);
    // Just after the build the payline cell is list entry 1.
    for (int row = -1; row <= 1; ++row) {
      // Rows -1, 0 and 1 are list entries 0, 1 and 2, so the cell below the payline comes first.
      const Item* item = items[static_cast<std::size_t>(row + 1)];
      // The strip is a ring of 30. Adding 30 keeps the remainder from going negative: position 0,
      // row -1 gives 29, and position 29, row 1 gives 60 % 30 = 0.
      const std::int32_t shown = (p + row + 30) % 30;
      EXPECT_EQ(item->GetIndex(), shown) << "reel " << i << " row " << row;
      // Cells are 80 units apart, so the three stand at -80, 0 and 80, with the higher strip index
      // above.
      EXPECT_FLOAT_EQ(item->gameObject().localPosition.y, 80.0f * static_cast<float>(row));
      const Image* image = item->gameObject().GetComponent<Image>();
      ASSERT_NE(image->sprite, nullptr);
      // The picture is named after the symbol stored at that strip index, not after the index
      // itself, so this catches a cell that has the right index but shows a stale picture.
      EXPECT_EQ(image->sprite->path,
                "Images/item_" + std::to_string(game.reel[i][static_cast<std::size_t>(shown)]));
    }
  }
}

// The last case puts one reel at 29 and one at 0, so that both ends of the ring are crossed.
INSTANTIATE_TEST_SUITE_P(Cases, MachineScreenReelsTest,
                         ::testing::Values(ReelsCase{nullptr, {0, 0, 0}},
                                           ReelsCase{"5|17|28", {5, 17, 28}},
                                           ReelsCase{"29|0|14", {29, 0, 14}}),
                         [](const auto& info) {
                           // The bar in the saved string is not allowed in a case name, so
                           // "5|17|28" becomes At_5_17_28; the null case needs a name of its own.
                           std::string name = info.param.saved ? info.param.saved : "NewPlayer";
                           std::replace(name.begin(), name.end(), '|', '_');
                           return "At_" + name;
                         });

// A first start has only the video bonus ready: the button glows once a video
// has loaded, and not for a bonus no video can pay.
TEST(MachineScreenTest, TheFreeCreditsButtonGlowsWhileTheVideoBonusCanBeHad) {
  GameFixture fixture(DesignScreen());
  Game& game = fixture.Launch();
  ASSERT_TRUE(game.freeCreditBlink->blinking());
  EXPECT_TRUE(game.isAdTimed);
  EXPECT_TRUE(game.freeCreditBlink->paused()) << "no video has loaded yet";
  fixture.videoAds().CompleteLoad("Android_Rewarded");
  EXPECT_FALSE(game.freeCreditBlink->paused());
  GameObject* glow = game.freeCreditBlink->glow();
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->parent(), fixture.Find("Free Credits"));
  const Image* image = glow->GetComponent<Image>();
  ASSERT_NE(image->sprite, nullptr);
  EXPECT_EQ(image->sprite->path, "Images/bt_free_fire");
  float lowest = 1;
  float highest = 0;
  for (int frame = 0; frame < 60; ++frame) {
    lowest = std::min(lowest, image->color.a);
    highest = std::max(highest, image->color.a);
    fixture.Step();
  }
  EXPECT_LT(lowest, 0.1f);
  EXPECT_GT(highest, 0.9f) << "it fades in and out once a second";
}

}  // namespace
}  // namespace briskal

namespace briskal {
namespace {

// Once the banner has loaded, the cabinet stands above it, whatever the
// window's shape: raised only when the banner would cover the foot of its
// frame, shrunk only when the height above the banner is less than its own;
// the corner buttons keep to the corners at their own size.
struct StandCase {
  const char* name;
  int width, height;
  float bannerPixels;
  bool moves;
  bool shrinks;
};

class MachineAboveBannerTest : public ::testing::TestWithParam<StandCase> {};

TEST_P(MachineAboveBannerTest, TheFrameStandsAboveTheBannerAndTheCornersStay) {
  const StandCase& c = GetParam();
  GameFixture fixture({.screenWidth = c.width, .screenHeight = c.height});
  fixture.bannerAds().bannerPixels = c.bannerPixels;
  Game& game = fixture.Launch();
  fixture.bannerAds().banner()->Load();
  fixture.Step();

  const GameObject* machine = fixture.Find("Machine");
  ASSERT_NE(machine, nullptr);
  const Vec2 centre = machine->WorldTransform().Apply({0, 0});
  const float scale = machine->localScale.x;
  const float strip = game.BANNER_HEIGHT - game.W_HEIGHT / 2;
  EXPECT_GE(centre.y + kMachineArtBottom * scale, strip - 0.01f) << "the foot above the banner";
  EXPECT_LE(centre.y + kMachineArtTop * scale, game.W_HEIGHT / 2 + 0.01f) << "the top in sight";
  EXPECT_EQ(centre.y != 0, c.moves);
  EXPECT_EQ(scale < 1, c.shrinks);
  EXPECT_FLOAT_EQ(centre.x, 0);

  const std::pair<const char*, float> corners[] = {{"Setting", 1}, {"Pays", -1}};
  for (const auto& [name, side] : corners) {
    const GameObject* button = fixture.Find(name);
    ASSERT_NE(button, nullptr) << name;
    const Vec2 at = button->WorldTransform().Apply({0, 0});
    EXPECT_NEAR(at.x, side * (game.W_WIDTH / 2 - 40), 0.01f) << name;
    EXPECT_NEAR(at.y, game.W_HEIGHT / 2 - 40, 0.01f) << name;
    EXPECT_NEAR(button->localScale.x * scale, 1, 1e-5f) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, MachineAboveBannerTest,
    ::testing::Values(
        // 1137.78 units tall: a 60-pixel banner (40.6 units) leaves the frame clear.
        StandCase{"PortraitSmallBanner", 1080, 1920, 60, false, false},
        // 168 pixels are 104.56 units: raised by 15.67.
        StandCase{"PortraitLargeBanner", 1080, 1920, 168, true, false},
        // The landscape start of 1080 x 600: 54 pixels are 107.24 units.
        StandCase{"Landscape", 1080, 600, 54, true, false},
        // A short window on a dense display: 180 pixels are 345.8 units.
        StandCase{"ShortAndDense", 1920, 600, 180, true, true}),
    [](const ::testing::TestParamInfo<StandCase>& info) { return std::string(info.param.name); });

TEST(FitMachineAboveTest, AnAbsurdBannerLeavesTheCabinetHalfItsSize) {
  EXPECT_EQ(FitMachineAbove(1136, 2000).scale, kMachineSmallestScale);
  EXPECT_EQ(FitMachineAbove(1136, 0), MachineFit{});
}

}  // namespace
}  // namespace briskal
