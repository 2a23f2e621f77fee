// What the free-credits screen and the windows over the machine draw, looked
// at where it matters. Each test also leaves its frame as a PNG beside the
// test binary.

#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "engine/game_object.h"
#include "tests/support/game_fixture.h"
#include "tests/support/player.h"

namespace briskal {
namespace {

using testing::DesignScreen;
using testing::GameFixture;
using testing::Player;

int Brightness(Rgba8 p) {
  return p.r + p.g + p.b;
}

bool Green(Rgba8 p) {
  return p.g > 120 && p.g > p.r + 40 && p.g > p.b + 40;
}

bool Grey(Rgba8 p) {
  return p.r > 90 && std::abs(p.r - p.g) < 20 && std::abs(p.g - p.b) < 20;
}

TEST(FreeScreenRenderTest, TheScreenDimsTheMachineAndShowsItsRows) {
  GameFixture fixture(DesignScreen());
  fixture.Launch();
  Player player(fixture);
  player.Render();
  const int machineCorner = Brightness(player.PixelAt({-300, -540}));
  const int spinLit = player.CountPixels({220, -400}, {100, 70}, [](Rgba8 p) { return p.r > 150; });

  player.Tap("Free Credits");
  fixture.Run(1.2);
  ASSERT_TRUE(player.RenderPng("free_credits_screen.png"));
  EXPECT_LT(Brightness(player.PixelAt({-300, -540})), machineCorner * 3 / 4 + 1)
      << "the machine lies dimmed beneath";
  EXPECT_LT(player.CountPixels({220, -400}, {100, 70}, [](Rgba8 p) { return p.r > 150; }), spinLit);
  // The video row offers its bonus on a green button, the hourly row counts
  // down in pale text on blue.
  EXPECT_GT(player.CountPixels({0, -280}, {300, 50}, Green), 500);
  EXPECT_GT(player.CountPixels({0, 85}, {200, 30}, [](Rgba8 p) { return Brightness(p) > 500; }),
            50);
}

TEST(FreeScreenRenderTest, TheSettingsSwitchIsGreenWhenOnAndGreyWhenOff) {
  GameFixture fixture(DesignScreen());
  fixture.Launch();
  Player player(fixture);
  player.Tap("Setting");
  fixture.Run(0.5);
  ASSERT_TRUE(player.RenderPng("settings_panel.png"));
  EXPECT_GT(player.CountPixels({60, 310}, {200, 40}, Green), 300);
  player.Tap("Sound");
  fixture.Step();
  ASSERT_TRUE(player.RenderPng("settings_panel_sound_off.png"));
  EXPECT_LT(player.CountPixels({60, 310}, {200, 40}, Green), 20);
  EXPECT_GT(player.CountPixels({60, 310}, {200, 40}, Grey), 300);
}

TEST(FreeScreenRenderTest, TheRewardAlertShowsTheCherry) {
  GameFixture fixture(DesignScreen());
  Game& game = fixture.Launch();
  Player player(fixture);
  game.OnRewardAdFinished(true);
  fixture.Run(0.5);
  ASSERT_TRUE(player.RenderPng("reward_alert.png"));
  EXPECT_GT(player.CountPixels({0, 30}, {100, 100},
                               [](Rgba8 p) { return p.r > 160 && p.g < 80 && p.b < 80; }),
            100)
      << "the red cherries over the body";
}

}  // namespace
}  // namespace briskal
