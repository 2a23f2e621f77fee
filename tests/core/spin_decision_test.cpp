/*
 * Checks the spin decisions by controlling the random numbers behind them. Most tests hand the
 * decision functions a scripted source that compares the bounds of each draw with the next script
 * entry and returns its prepared value, so the order and number of draws are tested as well as the
 * results. The last test runs the same functions on a seeded generator and checks ranges and
 * frequencies over many draws.
 */
#include "core/spin_decision.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

#include "engine/random.h"

namespace briskal {
namespace {

// One expected call R(a, b) and the value it answers with. The scripts treat b as exclusive: the
// highest answer for (0, 100) is 99.
struct Draw {
  std::int32_t a;
  std::int32_t b;
  std::int32_t value;
};

// Answers the draws of a script and fails on any draw out of order or beyond it.
class ScriptedSource {
 public:
  explicit ScriptedSource(std::vector<Draw> script) : script_(std::move(script)) {}

  std::int32_t R(std::int32_t a, std::int32_t b) {
    if (next_ >= script_.size()) {
      ADD_FAILURE() << "unexpected draw R(" << a << ", " << b << ")";
      // The lower bound is a legal answer, so the code under test can run on after the failure is
      // recorded.
      return a;
    }
    // The index moves on before the checks, so the failure messages count draws from 1.
    const Draw& d = script_[next_++];
    EXPECT_EQ(a, d.a) << "draw " << next_;
    EXPECT_EQ(b, d.b) << "draw " << next_;
    return d.value;
  }

  // R catches surplus draws, but a draw that never happens shows up only here, so each scripted
  // test asks this at its end.
  [[nodiscard]] bool Finished() const { return next_ == script_.size(); }

 private:
  std::vector<Draw> script_;
  std::size_t next_ = 0;
};

TEST(SpinDecisionTest, LuckyStreakTestsDrawInOrderAndOnlyWhenTheirConditionHolds) {
  struct Case {
    std::int64_t spinCount;
    std::int64_t balance;
    std::int32_t bet;
    std::int32_t timer;
    std::vector<Draw> draws;
    bool lucky;
    // The spin being decided already uses up one of the streak: a drawn length of 9 leaves 8.
    std::int32_t timerAfter;
  };
  const Case cases[] = {
      // A running streak draws nothing.
      {500, 100000, 3, 3, {}, true, 2},
      {0, 0, 3, 1, {}, true, 0},
      // A new player, and a nearly broke one, start a streak with no test draw.
      {0, 100000, 3, 0, {{7, 12, 9}}, true, 8},
      {100, 22, 3, 0, {{7, 12, 7}}, true, 6},
      {100, 9, 1, 0, {{7, 12, 11}}, true, 10},
      // Balance of exactly ten bets: only the 0.5 % test applies after 49 spins.
      {100, 30, 3, 0, {{0, 1000, 5}}, false, 0},
      {100, 30, 3, 0, {{0, 1000, 4}, {7, 12, 10}}, true, 9},
      // Early spins of a small balance: 10 %, then 0.5 %.
      {49, 999, 1, 0, {{0, 100, 9}, {7, 12, 11}}, true, 10},
      {1, 999, 1, 0, {{0, 100, 10}, {0, 1000, 4}, {7, 12, 8}}, true, 7},
      {49, 999, 1, 0, {{0, 100, 10}, {0, 1000, 5}}, false, 0},
      {50, 500, 3, 0, {{0, 1000, 4}, {7, 12, 7}}, true, 6},
      // 1000 to 4999: 0.4 %; 5000 and more: 0.3 %.
      {10, 1000, 3, 0, {{0, 1000, 3}, {7, 12, 9}}, true, 8},
      {10, 4999, 3, 0, {{0, 1000, 4}}, false, 0},
      {10, 5000, 3, 0, {{0, 1000, 2}, {7, 12, 9}}, true, 8},
      {10, 5000, 3, 0, {{0, 1000, 3}}, false, 0},
      {10, 5000000000LL, 1, 0, {{0, 1000, 3}}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "spins " << c.spinCount << " balance " << c.balance
                                      << " bet " << c.bet << " timer " << c.timer);
    ScriptedSource source(c.draws);
    // The decision updates the timer in place, so each case works on its own copy.
    std::int32_t timer = c.timer;
    EXPECT_EQ(DecideLuckySpin(source, c.spinCount, c.balance, c.bet, timer), c.lucky);
    EXPECT_EQ(timer, c.timerAfter);
    EXPECT_TRUE(source.Finished());
  }
}

TEST(SpinDecisionTest, AStreakCoversTheSpinsItDrewThenTestsAgain) {
  // Spin 0 draws a length of 8 and leaves 7 on the timer, spins 1 to 7 run it down to 0 without
  // drawing, and the ninth spin makes the 0 to 1000 test, which 999 fails.
  ScriptedSource source({{7, 12, 8}, {0, 1000, 999}});
  std::int32_t timer = 0;
  int lucky = 0;
  for (int spin = 0; spin < 9; ++spin) {
    if (DecideLuckySpin(source, spin, 20000, 3, timer)) ++lucky;
  }
  EXPECT_EQ(lucky, 8);
  EXPECT_EQ(timer, 0);
  EXPECT_TRUE(source.Finished());
}

// A first draw below the threshold selects the full strip and two more draws; otherwise one draw
// from 2 to 28 decides. On the full strip an odd position drops by one when the last draw is below
// 25: 13 becomes 12 on 24 but stays 13 on 25. That last draw is made for even positions too.
TEST(SpinDecisionTest, StopPositionDrawsRangesAndEvenRounding) {
  struct Case {
    std::int32_t threshold;
    std::vector<Draw> draws;
    std::int32_t position;
  };
  const Case cases[] = {
      {NORMAL_THRESHOLD, {{0, 100, 34}, {0, 30, 13}, {0, 100, 24}}, 12},
      {NORMAL_THRESHOLD, {{0, 100, 34}, {0, 30, 13}, {0, 100, 25}}, 13},
      {NORMAL_THRESHOLD, {{0, 100, 0}, {0, 30, 29}, {0, 100, 0}}, 28},
      {NORMAL_THRESHOLD, {{0, 100, 0}, {0, 30, 0}, {0, 100, 24}}, 0},
      {NORMAL_THRESHOLD, {{0, 100, 20}, {0, 30, 16}, {0, 100, 3}}, 16},
      {NORMAL_THRESHOLD, {{0, 100, 35}, {2, 29, 2}}, 2},
      {NORMAL_THRESHOLD, {{0, 100, 99}, {2, 29, 28}}, 28},
      {LUCKY_THRESHOLD, {{0, 100, 64}, {0, 30, 7}, {0, 100, 99}}, 7},
      {LUCKY_THRESHOLD, {{0, 100, 65}, {2, 29, 17}}, 17},
  };
  for (const Case& c : cases) {
    ScriptedSource source(c.draws);
    EXPECT_EQ(ChooseStopPosition(source, c.threshold), c.position);
    EXPECT_TRUE(source.Finished());
  }
  EXPECT_EQ(StopThreshold(true), 65);
  EXPECT_EQ(StopThreshold(false), 35);
}

TEST(SpinDecisionTest, ReelsDrawLeftToRight) {
  ScriptedSource source({{0, 100, 70},
                         {2, 29, 5},  // reel 0: narrow
                         {0, 100, 10},
                         {0, 30, 3},
                         {0, 100, 0},  // reel 1: full, rounded
                         {0, 100, 64},
                         {0, 30, 17},
                         {0, 100, 80}});  // reel 2: full
  // Reel 1 lands on 3 and its 0 rounds it down to 2, while reel 0 keeps its odd 5 because the
  // narrow range isn't rounded.
  EXPECT_EQ(ChooseStopPositions(source, LUCKY_THRESHOLD), (StopPositions{5, 2, 17}));
  EXPECT_TRUE(source.Finished());
}

TEST(SpinDecisionTest, WindowShowsRowsBelowOnAndAboveAndWraps) {
  const ReelWindow window = WindowSymbols(REEL_STRIPS, {0, 29, 14});
  EXPECT_EQ(window[0], (ReelColumn{0, 1, 0}));
  EXPECT_EQ(window[1], (ReelColumn{4, 0, 1}));
  EXPECT_EQ(window[2], (ReelColumn{0, 4, 0}));
  for (const std::int32_t p : {-1, 31, -31, INT_MIN, INT_MAX}) {
    // The remainder of a negative number is negative in C++, so 30 is added before the second
    // remainder: -31 gives -1, then 29.
    const std::int32_t wrapped = static_cast<std::int32_t>(((std::int64_t{p} % 30) + 30) % 30);
    EXPECT_EQ(WindowColumn(REEL_STRIPS[1], p), WindowColumn(REEL_STRIPS[1], wrapped)) << p;
  }
}

TEST(SpinDecisionTest, SeededDrawsStayInTheirRanges) {
  Random random(2024);
  std::array<int, REEL_LENGTH> full{};
  for (int i = 0; i < 60000; ++i) {
    // No draw from 0 to 99 is below 0 and all are below 100, so thresholds 0 and 100 force the
    // narrow and the full range.
    const std::int32_t narrow = ChooseStopPosition(random, 0);
    ASSERT_GE(narrow, 2);
    ASSERT_LE(narrow, 28);
    // The narrow range never brings the x3 wild into the window.
    const ReelColumn column = WindowColumn(REEL_STRIPS[0], narrow);
    ASSERT_EQ(std::ranges::count(column, SYMBOL_WILD_X3), 0);
    ++full[static_cast<std::size_t>(ChooseStopPosition(random, 100))];
  }
  // Even positions get 1.25 / 30 each, odd ones 0.75 / 30: 2000 draws per thirtieth.
  for (std::size_t p = 0; p < full.size(); ++p) {
    EXPECT_NEAR(full[p], p % 2 == 0 ? 2500 : 1500, 200) << "position " << p;
  }
  // Indexed by streak length itself, so the entries below STREAK_MIN stay unused.
  std::array<int, STREAK_END> lengths{};
  for (int i = 0; i < 2000; ++i) {
    std::int32_t timer = 0;
    // A spin count of 0 with an idle timer starts a streak every time, so each pass yields one
    // length.
    ASSERT_TRUE(DecideLuckySpin(random, 0, 300, 3, timer));
    ASSERT_GE(timer + 1, STREAK_MIN);
    ASSERT_LT(timer + 1, STREAK_END);
    ++lengths[static_cast<std::size_t>(timer + 1)];
  }
  for (std::int32_t length = STREAK_MIN; length < STREAK_END; ++length) {
    // With the bounds 7 and 12 of the scripted streak draws, five lengths share 2000 streaks,
    // about 400 each.
    EXPECT_GT(lengths[static_cast<std::size_t>(length)], 300) << "streak of " << length;
  }
}

}  // namespace
}  // namespace briskal
