// The start scene played through the real hit test and drawn by the real
// renderer, as the window shows it.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/support/player.h"

namespace briskal::testing {
namespace {

class PlayTest : public ::testing::Test {
 protected:
  void SetUp() override { fixture.Launch(); }

  [[nodiscard]] std::string TextOf(std::string_view name) const {
    const GameObject* object = fixture.Find(name);
    const Text* text = object ? object->GetComponent<Text>() : nullptr;
    return text ? text->text : "<none>";
  }

  GameFixture fixture;
  Player player{fixture};
};

TEST_F(PlayTest, TappingSpinReachesTheButtonAndTakesTheBet) {
  ASSERT_EQ(TextOf("Credit Number"), "300");
  const GameObject* receiver = player.Tap("Spin");
  ASSERT_NE(receiver, nullptr);
  EXPECT_EQ(receiver->name(), "Spin");
  EXPECT_EQ(TextOf("Credit Number"), "297");
}

TEST_F(PlayTest, TheGlowOverFreeCreditsPassesTheTouchToItsButton) {
  const GameObject* receiver = player.Tap("Free Credits");
  ASSERT_NE(receiver, nullptr);
  EXPECT_EQ(receiver->name(), "Free Credits");
}

TEST_F(PlayTest, AHeldButtonShowsItsPressedPicture) {
  const Image* spin = fixture.Find("Spin")->GetComponent<Image>();
  player.Press("Spin");
  EXPECT_EQ(spin->activeSprite()->path, "Images/bt_spin_on");
  player.Release();
  EXPECT_EQ(spin->activeSprite()->path, "Images/bt_spin");
}

TEST_F(PlayTest, TheMachineScreenIsDrawnEdgeToEdge) {
  player.Render();
  // The canvas fills the portrait screen: no black bars, art at the corners.
  for (Vec2 corner : {Vec2{-315, 560}, Vec2{315, 560}, Vec2{-315, -560}, Vec2{315, -560}}) {
    const Rgba8 c = player.PixelAt(corner);
    EXPECT_GT(c.r + c.g + c.b, 30) << corner.x << "," << corner.y;
  }
  // The lit bet digit "3" in red over its dark box.
  int red = 0;
  const Vec2 bet = Player::CentreOf(*fixture.Find("Bet Number"));
  for (float dx = -15; dx <= 15; dx += 1)
    for (float dy = -20; dy <= 20; dy += 1) {
      const Rgba8 c = player.PixelAt({bet.x + dx, bet.y + dy});
      red += c.r > 180 && c.g < 60 && c.b < 60;
    }
  EXPECT_GT(red, 40);
}

}  // namespace
}  // namespace briskal::testing
