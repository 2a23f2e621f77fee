/*
 * Checks the factories for images, buttons and labels against a launched game, by calling one and
 * reading the components of the object it returns. Image and button cases are tables whose rows
 * hold the factory's arguments first and the expected results after them. The press tests send
 * touches through the scene and compare the picture, the colour and the recorded clicks. The last
 * test takes labels from the factory through layout with real font metrics.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "platform/render/font_cache.h"
#include "platform/render/sdl_handles.h"
#include "tests/support/game_fixture.h"
#include "ui/widget_defaults.h"

namespace briskal {
namespace {

using briskal::testing::GameFixture;

// What an image's colour must be when the factory was given none, and its draw colour when no tint
// applies.
constexpr Color kWhite{1, 1, 1, 1};

// A test name from an object name: letters and digits only.
std::string TestName(std::string name) {
  // GoogleTest needs parameterised test names that are non-empty, unique in their suite and free
  // of spaces: "Number BG" becomes "NumberBG". Two cases that differ just in punctuation would
  // clash. The cast keeps isalnum defined for negative char values.
  std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
  return name.empty() ? "Unnamed" : name;
}
// Differs from kWhite in every channel, so a factory that dropped the colour argument would be
// caught.
constexpr Color kShade{0, 0, 0, 0.5f};

class WidgetFactoryTest : public ::testing::Test {
 protected:
  WidgetFactoryTest() : game(fixture.Launch()) {}

  // Takes the size from the loaded picture, so the expectations follow the art when it is redrawn.
  // A picture that does not load gives a zero size.
  [[nodiscard]] Vec2 NativeSize(std::string_view path) {
    const SpritePtr sprite = fixture.resources().LoadSprite(path);
    return sprite ? sprite->nativeSize : Vec2{};
  }
  // Returns a reference, so the text for a null sprite is static and outlives the call. For a real
  // sprite the reference is good as long as the sprite lives.
  [[nodiscard]] static const std::string& PathOf(const SpritePtr& sprite) {
    static const std::string none = "<none>";
    return sprite ? sprite->path : none;
  }

  // Must stay declared before `game`: members are initialised in this order, and the constructor
  // gets `game` by launching from the fixture.
  GameFixture fixture;
  Game& game;
};

struct ImageCase {
  std::string name, file;
  Vec2 size;
  bool withColor;
  ImageType type;
  // Expected:
  std::string objectName;
  bool nativeSize;  // else `size`, or the toolkit's default without a picture
  ImageType expectType;
  // False both for an empty file name and for one that cannot be loaded; the sprite must be null
  // in either case.
  bool hasPicture;
};

class CreateImageTest : public WidgetFactoryTest,
                        public ::testing::WithParamInterface<ImageCase> {};

TEST_P(CreateImageTest, SizesTypesAndNamesAsAsked) {
  const ImageCase& c = GetParam();
  // The two overloads differ just in the colour argument, so both run through the same checks
  // below.
  GameObject& object = c.withColor ? game.CreateImage(c.name, c.file, c.size, kShade, c.type)
                                   : game.CreateImage(c.name, c.file, c.size, c.type);
  const auto* image = object.GetComponent<Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(object.name(), c.objectName);
  EXPECT_EQ(object.parent(), nullptr);
  EXPECT_EQ(object.localPosition, (Vec3{}));
  EXPECT_EQ(image->type, c.expectType);
  EXPECT_EQ(image->sprite != nullptr, c.hasPicture);
  EXPECT_EQ(PathOf(image->sprite), c.hasPicture ? c.file : "<none>");
  // The native size is chosen first: "Tiny" asks for 1e-6, which is not equal to zero, and still
  // expects the picture's size. "Missing" asks for zero without a picture and gets kDefaultSize,
  // while "BG" has no picture either but keeps its 640 by 1136.
  const Vec2 expectSize = c.nativeSize       ? NativeSize(c.file)
                          : c.size == Vec2{} ? Image::kDefaultSize
                                             : c.size;
  EXPECT_EQ(object.size, expectSize);
  EXPECT_EQ(image->color, c.withColor ? kShade : kWhite);
  // Images stop touches by default, in contrast to labels, which the tests further down expect to
  // let them through.
  EXPECT_TRUE(image->raycastTarget);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CreateImageTest,
    ::testing::Values(
        // A zero size takes the picture's own size and ignores the type.
        ImageCase{"Pattern",
                  "Images/pattern",
                  {0, 0},
                  false,
                  ImageType::kTiled,
                  "Pattern",
                  true,
                  ImageType::kSimple,
                  true},
        ImageCase{"Number BG",
                  "Images/number_bg",
                  {74, 55},
                  false,
                  ImageType::kSliced,
                  "Number BG",
                  false,
                  ImageType::kSliced,
                  true},
        ImageCase{"Reel BG",
                  "Images/reel",
                  {150, 300},
                  false,
                  ImageType::kTiled,
                  "Reel BG",
                  false,
                  ImageType::kTiled,
                  true},
        // Below the zero threshold counts as zero.
        ImageCase{"Tiny",
                  "Images/star",
                  {1e-6f, 0},
                  false,
                  ImageType::kSliced,
                  "Tiny",
                  true,
                  ImageType::kSimple,
                  true},
        ImageCase{"",
                  "Images/star",
                  {0, 0},
                  true,
                  ImageType::kSimple,
                  std::string(kDefaultObjectName),
                  true,
                  ImageType::kSimple,
                  true},
        // The translucent layer of a window: no picture, a plain rectangle of its colour.
        ImageCase{"BG",
                  "",
                  {640, 1136},
                  true,
                  ImageType::kSimple,
                  "BG",
                  false,
                  ImageType::kSimple,
                  false},
        // A missing picture with a zero size keeps the toolkit's default rectangle.
        ImageCase{"Missing",
                  "Images/no_such_picture",
                  {0, 0},
                  false,
                  ImageType::kTiled,
                  "Missing",
                  false,
                  ImageType::kSimple,
                  false}),
    [](const auto& info) { return TestName(info.param.name); });

TEST_F(WidgetFactoryTest, CreateImageTakesAMadePictureOrNone) {
  // Built in memory instead of loaded, so the zero size must resolve to this sprite's own 300 by
  // 120 and the tiled type must give way to kSimple.
  auto made = std::make_shared<const Sprite>(Sprite{"", {300, 120}, {}, nullptr});
  GameObject& banner = game.CreateImage("Banner", made, {0, 0}, ImageType::kTiled);
  EXPECT_EQ(banner.GetComponent<Image>()->sprite, made);
  EXPECT_EQ(banner.size, (Vec2{300, 120}));
  EXPECT_EQ(banner.GetComponent<Image>()->type, ImageType::kSimple);

  // The typed null selects the overload that takes a sprite. With neither a picture nor a size to
  // go by, the default size applies, and the colour must still arrive.
  GameObject& plain = game.CreateImage("Plain", SpritePtr{}, {0, 0}, kShade, ImageType::kSliced);
  EXPECT_EQ(plain.GetComponent<Image>()->sprite, nullptr);
  EXPECT_EQ(plain.size, Image::kDefaultSize);
  EXPECT_EQ(plain.GetComponent<Image>()->color, kShade);
}

// The expected type goes with the size: a zero size means the picture's own size drawn kSimple,
// and a given size means kSliced.
struct ButtonCase {
  std::string name, file;
  Vec2 size;
  std::string pressed, disabled;
  // Expected:
  bool nativeSize;
  ImageType expectType;
  ButtonTransition expectTransition;
};

class CreateButtonTest : public WidgetFactoryTest,
                         public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(CreateButtonTest, TargetsItsImageWithTheAskedFeedback) {
  const ButtonCase& c = GetParam();
  // The null callback shows that a button can be built without a click action; listeners can be
  // added to it afterwards.
  GameObject& object = game.CreateButton(c.name, c.file, c.size, nullptr, c.pressed, c.disabled);
  auto* image = object.GetComponent<Image>();
  auto* button = object.GetComponent<Button>();
  ASSERT_NE(image, nullptr);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(object.name(), c.name);
  // Press feedback is shown on this graphic, so it has to be the image on the same object.
  EXPECT_EQ(button->targetGraphic, image);
  EXPECT_EQ(image->color, kWhite);
  EXPECT_EQ(image->type, c.expectType);
  EXPECT_EQ(object.size, c.nativeSize ? NativeSize(c.file) : c.size);
  // One picture of the two is enough for a sprite swap: "Spin" gives just a pressed one and
  // "Hourly" just a disabled one. "Setting", "OK" and "Close" give neither and stay with the tint.
  EXPECT_EQ(button->transition, c.expectTransition);
  // An empty path must leave its slot null even when the other slot is filled.
  EXPECT_EQ(PathOf(button->pressedSprite), c.pressed.empty() ? "<none>" : c.pressed);
  EXPECT_EQ(PathOf(button->disabledSprite), c.disabled.empty() ? "<none>" : c.disabled);
}

INSTANTIATE_TEST_SUITE_P(Cases, CreateButtonTest,
                         ::testing::Values(ButtonCase{"Spin",
                                                      "Images/bt_spin",
                                                      {0, 0},
                                                      "Images/bt_spin_on",
                                                      "",
                                                      true,
                                                      ImageType::kSimple,
                                                      ButtonTransition::kSpriteSwap},
                                           ButtonCase{"Setting",
                                                      "Images/bt_setting",
                                                      {0, 0},
                                                      "",
                                                      "",
                                                      true,
                                                      ImageType::kSimple,
                                                      ButtonTransition::kColorTint},
                                           // A sized button is sliced whatever its picture.
                                           ButtonCase{"OK",
                                                      "Images/bt_green_s",
                                                      {340, 60},
                                                      "",
                                                      "",
                                                      false,
                                                      ImageType::kSliced,
                                                      ButtonTransition::kColorTint},
                                           ButtonCase{"Close",
                                                      "Images/bt_close",
                                                      {340, 60},
                                                      "",
                                                      "",
                                                      false,
                                                      ImageType::kSliced,
                                                      ButtonTransition::kColorTint},
                                           ButtonCase{"Hourly",
                                                      "Images/bt_blue_s",
                                                      {200, 70},
                                                      "",
                                                      "Images/bt_gray",
                                                      false,
                                                      ImageType::kSliced,
                                                      ButtonTransition::kSpriteSwap}),
                         [](const auto& info) { return TestName(info.param.name); });

// Presses go through the real hit test and routing, as a player's finger would.
class ButtonPressTest : public WidgetFactoryTest {
 protected:
  // Has to run first in a press test, because `button` and `image` are null until then. The button
  // is neither moved nor parented, so the tests can press it at {0, 0}. The callback writes into
  // `clicks`, which makes the number and order of calls comparable.
  GameObject& MakeButton(std::string_view pressed) {
    GameObject& object = game.CreateButton(
        "Spin", "Images/bt_spin", {0, 0}, [this] { clicks.push_back("callback"); }, pressed, "");
    button = object.GetComponent<Button>();
    image = object.GetComponent<Image>();
    fixture.Step();
    return object;
  }

  // The base class members are built before this one, so the game is already launched when the
  // scene is asked for.
  PointerInput pointer{fixture.scene()};
  Button* button = nullptr;
  Image* image = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(ButtonPressTest, SpriteSwapShowsThePressedPictureOnlyWhileDown) {
  MakeButton("Images/bt_spin_on");
  EXPECT_EQ(PathOf(image->activeSprite()), "Images/bt_spin");
  pointer.Down({0, 0});
  fixture.Step();
  EXPECT_EQ(PathOf(image->activeSprite()), "Images/bt_spin_on");
  EXPECT_EQ(image->drawColor(), kWhite);  // no tint with a sprite swap
  pointer.Up({0, 0});
  fixture.Step();
  EXPECT_EQ(PathOf(image->activeSprite()), "Images/bt_spin");
  // A press and its release together make one click, not one each.
  EXPECT_EQ(clicks, (std::vector<std::string>{"callback"}));

  // No disabled picture: a button that cannot be pressed shows its normal one.
  button->SetInteractable(false);
  fixture.Step();
  EXPECT_EQ(PathOf(image->activeSprite()), "Images/bt_spin");
}

TEST_F(ButtonPressTest, DefaultTintDarkensWhilePressed) {
  MakeButton("");
  EXPECT_EQ(image->drawColor(), kWhite);
  pointer.Down({0, 0});
  fixture.Step();
  const Color pressed = image->drawColor();
  // Just the red channel is compared, and loosely, so the exact tint can be changed without
  // breaking this test.
  EXPECT_LT(pressed.r, 1);
  // With no pressed picture the sprite stays the same and the colour alone shows the press.
  EXPECT_EQ(PathOf(image->activeSprite()), "Images/bt_spin");
  pointer.Up({0, 0});
  fixture.Step();
  EXPECT_EQ(image->drawColor(), kWhite);
}

TEST_F(ButtonPressTest, CaptionOverTheButtonLetsTheTouchThrough) {
  GameObject& spin = MakeButton("");
  // Added after the factory's own callback, so it must also run after it; the comparison at the
  // end depends on that order.
  button->AddOnClick([this] { clicks.push_back("added later"); });
  GameObject& caption = game.CreateLabel("Caption", Game::COMMON_FONT, "SPIN", 30, kWhite,
                                         Vec2{200, 100}, TextAnchor::kMiddleCenter, 1);
  caption.SetParent(&spin);
  fixture.Step();
  // The 200 by 100 caption covers this point, but a label is no raycast target, so the hit falls
  // through to the button below it.
  EXPECT_EQ(pointer.HitTest({0, 0}), &spin);
  // No frame is stepped between Down and Up here, so the click must not depend on one.
  pointer.Down({0, 0});
  pointer.Up({0, 0});
  EXPECT_EQ(clicks, (std::vector<std::string>{"callback", "added later"}));
}

TEST_F(WidgetFactoryTest, LabelWithABoxAlwaysFitsBestFromItsFontSize) {
  struct Case {
    std::int32_t fontSize;
    int expectSize;
  };
  // A size of zero or below falls back to the default: 45 stays 45, while 0 and -3 both become
  // kDefaultFontSize.
  for (const Case c :
       {Case{45, 45}, Case{0, Text::kDefaultFontSize}, Case{-3, Text::kDefaultFontSize}}) {
    // The Vec2 argument selects the overload with a box, which turns best fit on by itself. A bool
    // in the same place selects the one tested next.
    GameObject& object =
        game.CreateLabel("Bet Number", Game::NUMBER_FONT, "8", c.fontSize, Game::COLOR_IVORY,
                         Vec2{40, 100}, TextAnchor::kMiddleRight, 1.2f);
    const auto* text = object.GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(object.name(), "Bet Number");
    EXPECT_EQ(text->font, Game::NUMBER_FONT);
    EXPECT_EQ(text->text, "8");
    EXPECT_EQ(text->fontSize, c.expectSize);
    // The upper limit equals the font size, so best fit can shrink the text but not enlarge it to
    // fill a roomy box.
    EXPECT_EQ(text->bestFitMaxSize, c.expectSize);
    EXPECT_TRUE(text->bestFit);
    EXPECT_EQ(text->color, Game::COLOR_IVORY);
    EXPECT_EQ(text->alignment, TextAnchor::kMiddleRight);
    // Exact comparison of floats works here because the value is stored as it was passed, without
    // arithmetic.
    EXPECT_EQ(text->lineSpacing, 1.2f);
    EXPECT_FALSE(text->raycastTarget);
    EXPECT_EQ(object.size, (Vec2{40, 100}));
  }
}

TEST_F(WidgetFactoryTest, LabelWithABestFitSwitchKeepsTheDefaultBox) {
  struct Case {
    std::int32_t fontSize;
    bool bestFit, expectBestFit;
  };
  // Without a font size best fit is on whatever was asked.
  for (const Case c : {Case{30, false, false}, Case{30, true, true}, Case{0, false, true}}) {
    // The empty name must come back as kDefaultObjectName, as it does for images.
    GameObject& object = game.CreateLabel("", Game::COMMON_FONT, "Hello", c.fontSize, kWhite,
                                          c.bestFit, TextAnchor::kMiddleCenter, 1);
    const auto* text = object.GetComponent<Text>();
    EXPECT_EQ(object.name(), kDefaultObjectName);
    EXPECT_EQ(text->bestFit, c.expectBestFit) << c.fontSize << c.bestFit;
    // This overload is given no size, so the box must be the default one, with best fit on or off.
    EXPECT_EQ(object.size, Text::kDefaultBox);
    EXPECT_FALSE(text->raycastTarget);
  }
}

TEST_F(WidgetFactoryTest, UnknownFontLeavesTheLabelWithoutOne) {
  GameObject& object = game.CreateLabel("Title", "Fonts/NoSuchFont", "CREDITS<i>!</i>", 40, kWhite,
                                        Vec2{300, 60}, TextAnchor::kMiddleCenter, 1);
  // The unknown name is not kept: the font is left empty while the label itself is still made.
  EXPECT_EQ(object.GetComponent<Text>()->font, "");
  // The markup stays in the string as given, since parsing happens later, when the text is laid
  // out.
  EXPECT_EQ(object.GetComponent<Text>()->text, "CREDITS<i>!</i>");
}

// Measured with the real digit font, as the renderer will draw it.
TEST_F(WidgetFactoryTest, BestFitShowsTheFontSizeWhenItFitsAndShrinksOtherwise) {
  // Declared first so that it is destroyed last, after the font cache that works under it.
  const TtfSession ttf;
  ASSERT_TRUE(ttf.ok());
  const auto files = fixture.resources().FindFont(Game::NUMBER_FONT);
  // `files` is dereferenced below, so the test has to stop here if the font is not found.
  ASSERT_TRUE(files.has_value());
  FontCache cache;
  const LabelFonts fonts{*files, fixture.resources().FallbackFont()};
  SdlFontMetrics metrics(cache, fonts, 1);
  // Builds the layout request from the finished component and the object's size, so a wrong value
  // set by the factory would show in the result. Each call makes a new label, and the metrics are
  // shared.
  const auto layout = [&](std::string_view label) {
    GameObject& object = game.CreateLabel("Bet Number", Game::NUMBER_FONT, label, 45, kWhite,
                                          Vec2{40, 100}, TextAnchor::kMiddleCenter, 1);
    const Text& text = *object.GetComponent<Text>();
    return LayoutText(ParseRichText(text.text), LayoutRequestOf(text, object.size), metrics);
  };
  // One digit fits the 40 by 100 box at the full 45, so nothing may shrink.
  const TextLayout one = layout("8");
  EXPECT_EQ(one.fontSize, 45);
  EXPECT_TRUE(one.fits);
  // Four digits at 45 are too wide for 40 units. The exact smaller size depends on the font, so
  // the test asks just that it is below 45 and that the text then fits.
  const TextLayout many = layout("8888");
  EXPECT_LT(many.fontSize, 45);
  EXPECT_TRUE(many.fits);
  EXPECT_LE(many.extent.x, 40);
}

}  // namespace
}  // namespace briskal
