// The suspense rule of the brake chain, straight through the controller's
// brake report: which pairs on the first two reels make the right reel run on.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "core/game.h"
#include "core/reel_timing.h"
#include "engine/random.h"
#include "reels/reel.h"
#include "tests/support/game_fixture.h"

namespace briskal {
namespace {

using testing::GameFixture;

struct SuspenseCase {
  const char* name;
  std::int32_t left;    // the symbol on the payline of the left reel
  std::int32_t middle;  // and of the middle reel
  bool suspense;
};

class SuspenseTest : public ::testing::TestWithParam<SuspenseCase> {};

TEST_P(SuspenseTest, TheMiddleReelsBrakeReportTimesTheRightReel) {
  const SuspenseCase& c = GetParam();
  GameFixture fixture;
  Game& game = fixture.Launch();
  game.reel_item[0][1] = c.left;
  game.reel_item[1][1] = c.middle;
  EXPECT_EQ(Suspense(game.reel_item, game.paylines[0]), c.suspense) << "the rule on its own";

  std::optional<double> broke;
  game.reels[2]->OnReelBroke = [&](std::int32_t, std::int32_t) {
    broke = fixture.scene().time().time;
  };
  Random replay = fixture.random();
  std::int32_t cells = replay.R(5, 8);
  if (c.suspense) cells += replay.R(20, 30);
  const std::int32_t gap = 4;

  const double reported = fixture.scene().time().time;
  game.OnReelBroke(gap, 1);
  fixture.Run(2);
  ASSERT_TRUE(broke.has_value()) << "the right reel never braked";
  EXPECT_NEAR(*broke - reported, (gap + cells) * 0.03, GameFixture::kFrame + 1e-6);
  EXPECT_EQ(fixture.random().Next32(), replay.Next32()) << "the suspense draw, and only then";
}

// A pair, or the x3 wild, on the line; the x2 wild counts only as one of a pair,
// and a blank spoils everything.
INSTANTIATE_TEST_SUITE_P(
    Lines, SuspenseTest,
    ::testing::Values(
        SuspenseCase{"TwoX3Wilds", 1, 1, true}, SuspenseCase{"TwoBars", 6, 6, true},
        SuspenseCase{"X3WildThenBar", 1, 6, true}, SuspenseCase{"BarThenX3Wild", 6, 1, true},
        SuspenseCase{"X2WildThenBar", 2, 6, false}, SuspenseCase{"BarThenX2Wild", 6, 2, false},
        SuspenseCase{"TwoX2Wilds", 2, 2, true}, SuspenseCase{"X3WildThenX2Wild", 1, 2, true},
        SuspenseCase{"MixedSevens", 3, 4, false}, SuspenseCase{"BlankThenX3Wild", 0, 1, false},
        SuspenseCase{"X3WildThenBlank", 1, 0, false}, SuspenseCase{"TwoBlanks", 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace briskal
