// Saved numbers at the top of their type: a winning spin and a launch add to
// them and they stay at the top, in the sanitizer build too.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "core/game.h"
#include "tests/support/spin_rig.h"
#include "ui/number.h"

namespace briskal {
namespace {

using testing::SpinDraws;
using testing::SpinRig;

constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();

TEST(SavedLimitsTest, ALaunchCountAtTheTopStaysThere) {
  SpinRig rig;
  // Stored before Launch(), because the launch itself reads the count and adds one to it.
  rig.fixture.prefs().SetInt("OpenCount1.2", kMax32);
  rig.Launch();
  EXPECT_EQ(rig.fixture.SavedLong("OpenCount1.2"), kMax32);
}

struct LimitCase {
  const char* name;
  const char* key;
  // Stored before the launch. Whatever it starts from, the number under `key` must read kMax64
  // once the winning spin is over.
  std::int64_t saved;
};

class SavedLimitsSpinTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(SavedLimitsSpinTest, AWinningSpinLeavesTheNumberAtTheTop) {
  const LimitCase& c = GetParam();
  SpinRig rig;
  rig.fixture.prefs().SetLong(c.key, c.saved);
  Game& game = rig.Launch();
  // The bet of 3 comes off first, so a small win would not reach the limit. From kMax64 - 1 a win
  // of 4 lands exactly on it, and a win of 5 passes it by one and has to be clamped.
  rig.SeedNextSpin([](const SpinDraws& d) { return d.win >= 5; });  // more than the bet
  rig.Tap("Spin");
  ASSERT_TRUE(rig.RunUntil([&] { return !game.isSpinning; }, 15));

  EXPECT_EQ(rig.fixture.SavedLong(c.key), kMax64);
  // The balance lives in three places: the store, the game's own field and the counter on screen,
  // which has finished counting by now.
  if (std::string(c.key) == "Credit") {
    EXPECT_EQ(game._credit, kMax64);
    EXPECT_EQ(game.creditNumber->current(), kMax64);
  }
  if (std::string(c.key) == "WinAll") {
    const auto reports = rig.fixture.calls().Matching({"gameService.ReportScore"});
    // back() needs a non-empty list, so a missing report ends the test here.
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), "gameService.ReportScore " + std::to_string(kMax64) + " " +
                                  rig.fixture.settings().gameServiceIds.leaderboard_total_wins);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SavedLimitsSpinTest,
                         ::testing::Values(LimitCase{"Balance", "Credit", kMax64},
                                           LimitCase{"BalanceJustBelow", "Credit", kMax64 - 1},
                                           LimitCase{"TotalOfWins", "WinAll", kMax64},
                                           LimitCase{"SpinCount", "SpinCount", kMax64}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace briskal
