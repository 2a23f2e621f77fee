// What the machine screen draws, looked at where it matters: the lit digits
// in their boxes, the buttons, and a winning spin's banner and flashing
// covers. Each test also leaves its frame as a PNG beside the test binary.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/game.h"
#include "engine/game_object.h"
#include "reels/effect.h"
#include "reels/reel.h"
#include "tests/support/game_fixture.h"
#include "tests/support/player.h"
#include "tests/support/spin_rig.h"
#include "ui/number.h"

namespace briskal {
namespace {

using testing::DesignScreen;
using testing::GameFixture;
using testing::Player;
using testing::SpinDraws;

[[nodiscard]] bool LitRed(Rgba8 p) {
  return p.r > 180 && p.g < 90 && p.b < 90;
}

Vec2 CentreOf(GameFixture& fixture, std::string_view name) {
  const GameObject* object = fixture.Find(name);
  EXPECT_NE(object, nullptr) << name;
  return object ? Player::CentreOf(*object) : Vec2{};
}

TEST(MachineScreenRenderTest, ANewPlayerSeesTheLitBalanceBetAndTheButtons) {
  GameFixture fixture(DesignScreen());
  fixture.Launch();
  fixture.Run(0.5);
  Player player(fixture);
  ASSERT_TRUE(player.RenderPng("machine_start.png"));

  // "300" stands right-aligned in the credit box; its left part shows only
  // the unlit ghost segments.
  const Vec2 credit = CentreOf(fixture, "Credit Number");
  EXPECT_GT(player.CountPixels({credit.x + 60, credit.y}, {90, 40}, LitRed), 60)
      << "the lit digits of 300";
  EXPECT_EQ(player.CountPixels({credit.x - 55, credit.y}, {90, 40}, LitRed), 0)
      << "no lit segment left of the balance";
  EXPECT_GT(player.CountPixels({credit.x - 55, credit.y}, {90, 40},
                               [](Rgba8 p) { return p.r > 40 && std::abs(p.r - p.g) < 40; }),
            20)
      << "the ghost 8s";

  const Vec2 bet = CentreOf(fixture, "Bet Number");
  EXPECT_GT(player.CountPixels(bet, {30, 40}, LitRed), 20) << "the lit 3 of the bet";
  const Vec2 win = CentreOf(fixture, "Win Number");
  EXPECT_GT(player.CountPixels({win.x + 35, win.y}, {30, 40}, LitRed), 10)
      << "the lit 0 of the win";
  EXPECT_EQ(player.CountPixels({win.x - 30, win.y}, {40, 40}, LitRed), 0);

  // The spin button is drawn, red, on its place in the row; the bet buttons beside it are not.
  const Vec2 spin = CentreOf(fixture, "Spin");
  EXPECT_GT(player.CountPixels(spin, {100, 70}, [](Rgba8 p) { return p.r > 150 && p.g < 80; }),
            400);
  EXPECT_LT(player.CountPixels(CentreOf(fixture, "BetMax"), {70, 60},
                               [](Rgba8 p) { return p.r > 150 && p.g < 80 && p.b < 80; }),
            50);
}

TEST(MachineScreenRenderTest, ABigWinShowsItsBannerOverFlashingCovers) {
  GameFixture fixture(DesignScreen());
  Game& game = fixture.Launch();
  Player player(fixture);
  player.Render();
  const Vec2 centre = CentreOf(fixture, "GameView");
  const Rgba8 before = player.PixelAt(centre);

  // Three x3 wilds at bet 3.
  const auto seed = testing::SeedForNextSpin(game, 0, [](const SpinDraws& d) {
    return d.window[0][1] == 1 && d.window[1][1] == 1 && d.window[2][1] == 1;
  });
  ASSERT_TRUE(seed.has_value());
  fixture.random().Seed(*seed);
  player.Tap("Spin");
  for (int frame = 0; frame < 600 && !fixture.Find("Result Text"); ++frame) fixture.Step();
  ASSERT_NE(fixture.Find("Result Text"), nullptr);
  // The banner has settled, the covers are nearly full and the second pulse
  // of the winning cells is at its height.
  fixture.Run(0.75);
  ASSERT_TRUE(game.reels_effect[0]->isRunningEffect);
  ASSERT_TRUE(game.isRunLineEffect);
  ASSERT_TRUE(player.RenderPng("machine_win_pulse.png"));

  EXPECT_NE(player.PixelAt(centre), before) << "the banner lies over the machine's centre";
  const Vec2 credit = CentreOf(fixture, "Credit Number");
  EXPECT_GT(player.CountPixels({credit.x + 60, credit.y}, {90, 40}, LitRed), 60)
      << "the balance counts up, lit";
  const Vec2 win = CentreOf(fixture, "Win Number");
  EXPECT_GT(player.CountPixels({win.x + 15, win.y}, {80, 40}, LitRed), 100) << "4,000 lit";
  EXPECT_GT(game.creditNumber->current(), 297);
  EXPECT_LT(game.creditNumber->current(), 4297);
}

// A window wider than the portrait canvas: the pattern fills the margins, the
// machine keeps its place and scale in the middle.
TEST(MachineScreenRenderTest, AWideWindowIsFilledByThePatternAroundTheMachine) {
  GameFixture fixture(DesignScreen());
  fixture.Launch();
  fixture.Run(0.2);
  HeadlessRenderer tall(fixture.resources());
  tall.Render(fixture.scene());

  constexpr int kWide = 1000, kHigh = 600;
  fixture.scene().camera().FitOutput(kWide, kHigh);
  fixture.Step();
  HeadlessRenderer wide(fixture.resources(), kWide, kHigh);
  wide.Render(fixture.scene());
  ASSERT_TRUE(wide.SavePng("machine_wide_window.png"));

  // The margins beside the canvas (about 331 pixels either side) show the pattern.
  int black = 0, samples = 0;
  for (int y = 0; y < kHigh; y += 7)
    for (int x : {2, 60, 150, 300, kWide - 300, kWide - 150, kWide - 60, kWide - 3}) {
      const Rgba8 p = wide.Pixel(x, y);
      ++samples;
      if (p.r < 8 && p.g < 8 && p.b < 8) ++black;
    }
  EXPECT_EQ(black, 0) << "of " << samples << " samples in the margins";

  // The machine keeps its place on the canvas, which is fitted to the height
  // and centred: the red spin key is where the canvas puts it.
  const Vec2 spin = CentreOf(fixture, "Spin");
  const float scale = kHigh / 1136.0f;
  const Vec2 at = wide.PixelOf(spin);
  EXPECT_NEAR(at.x, kWide / 2.0f + spin.x * scale, 0.5f);
  EXPECT_NEAR(at.y, kHigh / 2.0f - spin.y * scale, 0.5f);
  const Rgba8 key = wide.PixelAt(spin), design = tall.PixelAt(spin);
  EXPECT_GT(key.r, 150);
  EXPECT_LT(key.g, 80);
  EXPECT_NEAR(key.r, design.r, 12);

  // A window opened over the machine dims the margins as well.
  const Rgba8 margin = wide.Pixel(60, 300);
  Player player(fixture);
  ASSERT_NE(player.Tap("Setting"), nullptr);
  fixture.Step(2);
  wide.Render(fixture.scene());
  ASSERT_TRUE(wide.SavePng("machine_wide_window_panel.png"));
  const Rgba8 dimmed = wide.Pixel(60, 300);
  EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, (margin.r + margin.g + margin.b) * 3 / 4);
}

}  // namespace
}  // namespace briskal
