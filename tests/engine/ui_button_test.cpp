/*
 * Drives a button through a scene and pointer input, and checks what it shows and which actions it
 * runs. Fixture puts an image and a button on one object; presses go in as Down, Move and Up, and
 * the button answers by changing the image's tint or picture and by running its click or
 * long-press actions. Time held passes only through Scene::Step, so a test chooses the length of a
 * press by counting frames. The last test covers the image's size alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_input.h"

namespace briskal {
namespace {

// Nothing is loaded here: the path is just a label by which the tests tell pictures apart.
SpritePtr Picture(std::string path) {
  return std::make_shared<const Sprite>(Sprite{std::move(path), {120, 80}, {}, nullptr});
}

// Members initialise in the order declared, and the later ones need the earlier: input and object
// use the scene, image and button the object. The picture is 120 by 80, so the point {} lands on
// the button and x = 500 is well off it.
struct Fixture {
  Scene scene;
  PointerInput input{scene};
  GameObject& object = scene.CreateObject("Spin");
  Image& image = object.AddComponent<Image>();
  Button& button = object.AddComponent<Button>();

  Fixture() {
    // The sprite has to come first, since SetNativeSize without one changes nothing.
    image.sprite = Picture("Images/bt_spin");
    image.SetNativeSize();
    button.targetGraphic = &image;
  }
};

TEST(Button, ColourTintDarkensWhilePressedAndGreysWhenNotInteractable) {
  Fixture f;
  f.scene.Step(1.0f / 60);
  EXPECT_EQ(f.image.drawColor(), f.button.normalColor);
  f.input.Down({});
  EXPECT_EQ(f.image.drawColor(), f.button.pressedColor);
  f.input.Move({500, 0});  // slid off: shown released
  EXPECT_EQ(f.image.drawColor(), f.button.normalColor);
  f.input.Move({});
  EXPECT_EQ(f.image.drawColor(), f.button.pressedColor);
  f.input.Up({});
  EXPECT_EQ(f.image.drawColor(), f.button.normalColor);
  f.button.SetInteractable(false);
  EXPECT_EQ(f.image.drawColor(), f.button.disabledColor);
  f.input.Down({});
  EXPECT_EQ(f.image.drawColor(), f.button.disabledColor);
  // Tinting changes the colour only; the picture shown is still the one assigned.
  EXPECT_EQ(f.image.activeSprite(), f.image.sprite);
}

TEST(Button, SpriteSwapShowsThePressedPictureAndKeepsTheNormalOneWithoutADisabledPicture) {
  Fixture f;
  f.button.transition = ButtonTransition::kSpriteSwap;
  f.button.pressedSprite = Picture("Images/bt_spin_on");
  f.scene.Step(1.0f / 60);
  EXPECT_EQ(f.image.activeSprite()->path, "Images/bt_spin");
  f.input.Down({});
  EXPECT_EQ(f.image.activeSprite()->path, "Images/bt_spin_on");
  EXPECT_EQ(f.image.drawColor(), Color{});  // no tint under sprite swap
  f.input.Up({});
  EXPECT_EQ(f.image.activeSprite()->path, "Images/bt_spin");
  f.button.SetInteractable(false);
  EXPECT_EQ(f.image.activeSprite()->path, "Images/bt_spin");
  f.button.disabledSprite = Picture("Images/bt_spin_off");
  // Assigning the field does not notify the button, so a frame passes before the new picture is
  // looked for.
  f.scene.Step(1.0f / 60);
  EXPECT_EQ(f.image.activeSprite()->path, "Images/bt_spin_off");
}

TEST(Button, ActionsRunInTheOrderAddedAndOneAddedDuringAClickWaitsForTheNext) {
  Fixture f;
  std::vector<int> order;
  f.button.AddOnClick([&] { order.push_back(1); });
  f.button.AddOnClick([&] {
    order.push_back(2);
    // This adds to the list of actions while a click is running it. The second click runs 1, 2 and
    // the 3 added by the first, and adds another 3 for a later click.
    f.button.AddOnClick([&] { order.push_back(3); });
  });
  f.input.Down({});
  f.input.Up({});
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  f.input.Down({});
  f.input.Up({});
  EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 2, 3}));
}

TEST(Button, APressHeldLongEnoughRunsTheLongPressOnceAndItsReleaseClicksNothing) {
  Fixture f;
  int clicks = 0, longPresses = 0;
  f.button.AddOnClick([&] { ++clicks; });
  f.button.SetLongPress(0.6f, [&] { ++longPresses; });
  const auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) f.scene.Step(1.0f / 60);
  };
  frames(1);

  f.input.Down({});
  frames(30);  // half a second: still a click in the making
  f.input.Up({});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(longPresses, 0);

  f.input.Down({});
  // 36 frames of 1/60 s make 0.6 s; one more keeps rounding in the summed frame times from
  // deciding the result.
  frames(37);
  EXPECT_EQ(longPresses, 1) << "0.6 s held";
  frames(60);
  EXPECT_EQ(longPresses, 1) << "once a press";
  f.input.Up({});
  EXPECT_EQ(clicks, 1) << "the release after a long press clicks nothing";

  f.input.Down({});
  frames(20);
  f.input.Move({500, 0});  // slid off: the hold starts again on coming back
  frames(40);
  f.input.Move({});
  // 20 frames on the button, 40 off it and 1 back make 61 since Down, just over a second, so
  // counting the time away would fire the long press.
  frames(1);
  EXPECT_EQ(longPresses, 1);
  f.input.Up({});
  EXPECT_EQ(clicks, 2) << "slid off and back, released at once: a click";
}

TEST(Button, LongPressAtOnceNeedsOneAndAnInteractableButton) {
  Fixture f;
  int longPresses = 0;
  EXPECT_FALSE(f.button.LongPress()) << "none set";
  f.button.SetLongPress(0.6f, [&] { ++longPresses; });
  // Runs the action at once, with no press or frames, and returns whether it ran; of the three
  // calls only this one does.
  EXPECT_TRUE(f.button.LongPress());
  f.button.SetInteractable(false);
  EXPECT_FALSE(f.button.LongPress());
  EXPECT_EQ(longPresses, 1);
}

TEST(Image, ZeroSizeTakesTheDefaultAndNativeSizeNeedsAPicture) {
  Scene scene;
  GameObject& plain = scene.CreateObject("BG");
  Image& image = plain.AddComponent<Image>();
  EXPECT_EQ(plain.size, Image::kDefaultSize);
  image.SetNativeSize();
  EXPECT_EQ(plain.size, Image::kDefaultSize);
  image.sprite = Picture("Images/x");
  image.SetNativeSize();
  EXPECT_EQ(plain.size, (Vec2{120, 80}));
}

}  // namespace
}  // namespace briskal
