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

SpritePtr Picture(std::string path) {
  return std::make_shared<const Sprite>(Sprite{std::move(path), {120, 80}, {}, nullptr});
}

struct Fixture {
  Scene scene;
  PointerInput input{scene};
  GameObject& object = scene.CreateObject("Spin");
  Image& image = object.AddComponent<Image>();
  Button& button = object.AddComponent<Button>();

  Fixture() {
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
  f.scene.Step(1.0f / 60);
  EXPECT_EQ(f.image.activeSprite()->path, "Images/bt_spin_off");
}

TEST(Button, ActionsRunInTheOrderAddedAndOneAddedDuringAClickWaitsForTheNext) {
  Fixture f;
  std::vector<int> order;
  f.button.AddOnClick([&] { order.push_back(1); });
  f.button.AddOnClick([&] {
    order.push_back(2);
    f.button.AddOnClick([&] { order.push_back(3); });
  });
  f.input.Down({});
  f.input.Up({});
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  f.input.Down({});
  f.input.Up({});
  EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 2, 3}));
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
