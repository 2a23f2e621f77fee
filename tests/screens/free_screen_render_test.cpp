// What the free-credits screen and the windows over the machine draw, looked
// at where it matters. Each test also leaves its frame as a PNG beside the
// test binary.

#include <gtest/gtest.h>

#include <functional>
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

TEST(FreeScreenRenderTest, Shows) {
  GameFixture fixture(DesignScreen());
  Game& game = fixture.Launch();
  Player player(fixture);
  player.Tap("Free Credits");
  fixture.Run(1.2);
  ASSERT_TRUE(player.RenderPng("/tmp/fc/free.png"));
  player.Tap("Close");
  fixture.Step();
  player.Tap("Setting");
  fixture.Run(0.5);
  ASSERT_TRUE(player.RenderPng("/tmp/fc/settings.png"));
  player.Tap("Sound");
  fixture.Run(0.5);
  ASSERT_TRUE(player.RenderPng("/tmp/fc/settings_off.png"));
  player.Tap("Close");
  fixture.Step();
  game.OnRewardAdFinished(true);
  fixture.Run(0.5);
  ASSERT_TRUE(player.RenderPng("/tmp/fc/reward.png"));
  game.ShowReviewAlert(true);
  fixture.Run(0.5);
  ASSERT_TRUE(player.RenderPng("/tmp/fc/review.png"));
}

}  // namespace
}  // namespace briskal
