/*
 * Checks the pay rules line by line, from chosen edge cases up to every possible middle row. Most
 * tests go through Evaluate, which builds a window around one line, runs GetWin on it and hands
 * back the win, its type and the marked cells together. The table tests multiply a per-credit
 * amount by the bet, over each order the symbols can take. Direct calls to GetWin cover what
 * Evaluate hides, such as a total that is already running or a line that does not exist, and the
 * last test fixes the contents of the reel strips.
 */
#include "core/pay_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace briskal {
namespace {

using Line = std::array<std::int32_t, REEL_COUNT>;

struct Evaluation {
  std::int32_t win = 0;
  std::int32_t type = -1;
  PaylineMarks marks{};
};

// Rows off the line hold x3 wilds, which must not count.
Evaluation Evaluate(const Line& line, std::int32_t bet) {
  ReelWindow window{};
  for (std::size_t i = 0; i < window.size(); ++i) {
    window[i] = {SYMBOL_WILD_X3, line[i], SYMBOL_WILD_X3};
  }
  // Seeded with values that no table below expects, so a type or mark that GetWin failed to set
  // would show up as -1 or 7.
  WinTypes types{-1};
  PaylineWins marks{};
  marks[0] = {7, 7, 7};
  Evaluation e;
  // GetWin adds to the total it is given, so e.win has to start at 0.
  GetWin(window, PAYLINE_ROWS, PAYLINES, bet, types, marks, e.win);
  e.type = types[0];
  e.marks = marks[0];
  return e;
}

std::vector<Line> Permutations(Line line) {
  // next_permutation only moves on to larger orders, so the walk must begin at the smallest. Equal
  // symbols are not told apart: {1, 3, 3} gives 3 lines, not 6.
  std::sort(line.begin(), line.end());
  std::vector<Line> all;
  do all.push_back(line);
  while (std::next_permutation(line.begin(), line.end()));
  return all;
}

struct EdgeCase {
  Line line;
  std::int32_t bet;
  std::int32_t win;
  std::int32_t type;
  PaylineMarks marks;
};

TEST(PayRulesTest, EdgeCases) {
  // {2, 2, 1} pays 800 per credit except at bet 3, where it is 2500 and not 2400. {1, 1, 3} at bet
  // 3 is 80 * 3 * 3 * 3 = 2160. Two wilds beside a blank pay nothing, and an 8 beside a pair of
  // bars is paid as a single 8, with only its own cell marked.
  const EdgeCase cases[] = {
      {{1, 1, 1}, 1, 1000, WIN_TYPE_SUPER_TRIPLE, {1, 1, 1}},
      {{1, 1, 1}, 2, 2500, WIN_TYPE_SUPER_TRIPLE, {1, 1, 1}},
      {{1, 1, 1}, 3, 4000, WIN_TYPE_SUPER_TRIPLE, {1, 1, 1}},
      {{2, 2, 1}, 1, 800, WIN_TYPE_BRISKAL, {1, 1, 1}},
      {{2, 2, 1}, 2, 1600, WIN_TYPE_BRISKAL, {1, 1, 1}},
      {{2, 2, 1}, 3, 2500, WIN_TYPE_BRISKAL, {1, 1, 1}},
      {{1, 2, 3}, 1, 480, WIN_TYPE_TRIPLE_RED_7, {1, 1, 1}},
      {{1, 1, 3}, 3, 2160, WIN_TYPE_TRIPLE_RED_7, {1, 1, 1}},
      {{3, 4, 4}, 1, 40, WIN_TYPE_MIXED_7, {1, 1, 1}},
      {{1, 3, 4}, 1, 120, WIN_TYPE_MIXED_7, {1, 1, 1}},
      {{5, 6, 7}, 3, 15, WIN_TYPE_MIXED_BAR, {1, 1, 1}},
      {{2, 5, 6}, 1, 10, WIN_TYPE_MIXED_BAR, {1, 1, 1}},
      {{8, 0, 0}, 1, 2, WIN_TYPE_ONE_8, {1, 0, 0}},
      {{0, 8, 8}, 3, 15, WIN_TYPE_TWO_8, {0, 1, 1}},
      {{0, 1, 8}, 1, 15, WIN_TYPE_TWO_8, {0, 1, 1}},
      {{8, 2, 0}, 2, 20, WIN_TYPE_TWO_8, {1, 1, 0}},
      {{8, 5, 5}, 1, 2, WIN_TYPE_ONE_8, {1, 0, 0}},
      {{1, 1, 0}, 3, 0, WIN_TYPE_NO_WIN_WITH_WILD, {0, 0, 0}},
      {{3, 4, 5}, 3, 0, WIN_TYPE_NO_WIN, {0, 0, 0}},
      {{1, 3, 5}, 1, 0, WIN_TYPE_NO_WIN_WITH_WILD, {0, 0, 0}},
      {{0, 0, 0}, 1, 0, WIN_TYPE_NO_WIN, {0, 0, 0}},
      {{1, 1, 8}, 3, 270, WIN_TYPE_TRIPLE_8, {1, 1, 1}},
      {{8, 8, 2}, 1, 20, WIN_TYPE_TRIPLE_8, {1, 1, 1}},
      {{8, 8, 8}, 2, 20, WIN_TYPE_TRIPLE_8, {1, 1, 1}},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "line " << c.line[0] << c.line[1] << c.line[2] << " bet " << c.bet);
    const Evaluation e = Evaluate(c.line, c.bet);
    EXPECT_EQ(e.win, c.win);
    EXPECT_EQ(e.type, c.type);
    EXPECT_EQ(e.marks, c.marks);
  }
}

TEST(PayRulesTest, WinIsAddedToTheCallersTotal) {
  ReelWindow window{};
  for (auto& column : window) column = {0, SYMBOL_EIGHT, 0};
  WinTypes types{};
  PaylineWins marks{};
  // A total of 7 from before has to survive: three 8s pay 10 per credit, so bet 2 makes it 7 + 20
  // = 27.
  std::int32_t win = 7;
  GetWin(window, PAYLINE_ROWS, PAYLINES, 2, types, marks, win);
  EXPECT_EQ(win, 7 + 20);
  // No lines to evaluate: the type is reset, the total is untouched.
  GetWin(window, PAYLINE_ROWS, 0, 2, types, marks, win);
  // The first call left the triple 8 type in this slot, so finding another value proves the reset.
  EXPECT_EQ(types[0], WIN_TYPE_NO_WIN_WITH_WILD);
  EXPECT_EQ(win, 27);
}

// Per credit, for the wild combinations: X X X, A X X, D X X, A A X, A D X, D D X.
TEST(PayRulesTest, WholePayTableForEverySymbolPlacementAndBet) {
  struct Row {
    std::int32_t symbol;
    std::int32_t type;
    std::array<std::int32_t, 6> pays;
  };
  const Row table[] = {
      {3, WIN_TYPE_TRIPLE_RED_7, {80, 240, 160, 720, 480, 320}},
      {4, WIN_TYPE_TRIPLE_PURPLE_7, {60, 180, 120, 540, 360, 240}},
      {5, WIN_TYPE_TRIPLE_3BAR, {30, 90, 60, 270, 180, 120}},
      {6, WIN_TYPE_TRIPLE_2BAR, {20, 60, 40, 180, 120, 80}},
      {7, WIN_TYPE_TRIPLE_1BAR, {10, 30, 20, 90, 60, 40}},
      {8, WIN_TYPE_TRIPLE_8, {10, 30, 20, 90, 60, 40}},
  };
  constexpr std::int32_t A = SYMBOL_WILD_X3;
  constexpr std::int32_t D = SYMBOL_WILD_X2;
  for (const Row& row : table) {
    const std::int32_t X = row.symbol;
    // Wilds multiply each other and the base pay. For the red seven at 80 that gives 80 * 3 * 3 =
    // 720 with two x3 wilds, 80 * 3 * 2 = 480 with one of each and 80 * 2 * 2 = 320 with two x2.
    const std::array<Line, 6> columns = {
        {{X, X, X}, {A, X, X}, {D, X, X}, {A, A, X}, {A, D, X}, {D, D, X}}};
    for (std::size_t c = 0; c < columns.size(); ++c) {
      for (const Line& line : Permutations(columns[c])) {
        for (std::int32_t bet = 1; bet <= MAXBET; ++bet) {
          SCOPED_TRACE(::testing::Message()
                       << "line " << line[0] << line[1] << line[2] << " bet " << bet);
          const Evaluation e = Evaluate(line, bet);
          EXPECT_EQ(e.win, row.pays[c] * bet);
          EXPECT_EQ(e.type, row.type);
          EXPECT_EQ(e.marks, (PaylineMarks{1, 1, 1}));
        }
      }
    }
  }
}

TEST(PayRulesTest, MixedLinesForEveryPlacementAndBet) {
  struct Mixed {
    Line line;
    std::int32_t perCredit;
    std::int32_t type;
  };
  // One wild multiplies these too: mixed sevens pay 40, or 120 with the x3 and 80 with the x2. In
  // an 8 win the symbols that are neither 8 nor wild do not matter, so {3, 3, 8} pays like {0, 0,
  // 8}.
  const Mixed table[] = {
      {{3, 3, 4}, 40, WIN_TYPE_MIXED_7},   {{3, 4, 4}, 40, WIN_TYPE_MIXED_7},
      {{1, 3, 4}, 120, WIN_TYPE_MIXED_7},  {{2, 3, 4}, 80, WIN_TYPE_MIXED_7},
      {{5, 6, 7}, 5, WIN_TYPE_MIXED_BAR},  {{5, 5, 6}, 5, WIN_TYPE_MIXED_BAR},
      {{6, 7, 7}, 5, WIN_TYPE_MIXED_BAR},  {{5, 5, 7}, 5, WIN_TYPE_MIXED_BAR},
      {{1, 5, 7}, 15, WIN_TYPE_MIXED_BAR}, {{1, 6, 7}, 15, WIN_TYPE_MIXED_BAR},
      {{2, 5, 6}, 10, WIN_TYPE_MIXED_BAR}, {{2, 6, 7}, 10, WIN_TYPE_MIXED_BAR},
      {{0, 8, 8}, 5, WIN_TYPE_TWO_8},      {{3, 8, 8}, 5, WIN_TYPE_TWO_8},
      {{5, 8, 8}, 5, WIN_TYPE_TWO_8},      {{0, 1, 8}, 15, WIN_TYPE_TWO_8},
      {{1, 4, 8}, 15, WIN_TYPE_TWO_8},     {{1, 6, 8}, 15, WIN_TYPE_TWO_8},
      {{0, 2, 8}, 10, WIN_TYPE_TWO_8},     {{2, 7, 8}, 10, WIN_TYPE_TWO_8},
      {{0, 0, 8}, 2, WIN_TYPE_ONE_8},      {{3, 5, 8}, 2, WIN_TYPE_ONE_8},
      {{5, 5, 8}, 2, WIN_TYPE_ONE_8},      {{3, 3, 8}, 2, WIN_TYPE_ONE_8},
  };
  for (const Mixed& m : table) {
    for (const Line& line : Permutations(m.line)) {
      for (std::int32_t bet = 1; bet <= MAXBET; ++bet) {
        SCOPED_TRACE(::testing::Message()
                     << "line " << line[0] << line[1] << line[2] << " bet " << bet);
        const Evaluation e = Evaluate(line, bet);
        EXPECT_EQ(e.win, m.perCredit * bet);
        EXPECT_EQ(e.type, m.type);
        // The 8s and wilds take part in an 8 win; every cell in the others.
        for (std::size_t i = 0; i < line.size(); ++i) {
          // With {0, 1, 8} the marks are 0, 1, 1: the blank takes no part.
          const bool counts = m.type == WIN_TYPE_MIXED_7 || m.type == WIN_TYPE_MIXED_BAR ||
                              line[i] == SYMBOL_EIGHT || line[i] == SYMBOL_WILD_X3 ||
                              line[i] == SYMBOL_WILD_X2;
          EXPECT_EQ(e.marks[i], counts ? 1 : 0) << "cell " << i;
        }
      }
    }
  }
}

TEST(PayRulesTest, EveryLineIsConsistentAndTheTopPrizeIsTheLargestWin) {
  std::int32_t largest = 0;
  // Nine symbols on each reel give 9 * 9 * 9 = 729 lines, more than the strips can show, since the
  // right reel has no x2 wild.
  for (std::int32_t s0 = 0; s0 < SYMBOL_COUNT; ++s0) {
    for (std::int32_t s1 = 0; s1 < SYMBOL_COUNT; ++s1) {
      for (std::int32_t s2 = 0; s2 < SYMBOL_COUNT; ++s2) {
        for (std::int32_t bet = 1; bet <= MAXBET; ++bet) {
          const Line line{s0, s1, s2};
          const Evaluation e = Evaluate(line, bet);
          largest = std::max(largest, e.win);
          const bool marked = e.marks != PaylineMarks{0, 0, 0};
          // A paying line always has a marked cell; a losing one has none.
          EXPECT_EQ(marked, e.win > 0) << s0 << s1 << s2;
          const bool wild = std::ranges::any_of(
              line, [](std::int32_t s) { return s == SYMBOL_WILD_X3 || s == SYMBOL_WILD_X2; });
          if (e.win == 0) {
            EXPECT_EQ(e.type, wild ? WIN_TYPE_NO_WIN_WITH_WILD : WIN_TYPE_NO_WIN) << s0 << s1 << s2;
          }
        }
      }
    }
  }
  EXPECT_EQ(largest, 4000);
  // The jackpot plate's figure for each bet: three x3 wilds.
  EXPECT_EQ(TopPrize(1), 1000);
  EXPECT_EQ(TopPrize(2), 2500);
  EXPECT_EQ(TopPrize(3), 4000);
}

TEST(PayRulesTest, HelperOverloadsIgnoreBadLinesAndSymbols) {
  WinTypes types{};
  PaylineWins marks{};
  EXPECT_EQ(GetWin(SYMBOL_BLANK, 0, 0, 3, types, marks), 0);
  // PAYLINES is one past the last line index, and the next call uses -1, so both ends of the range
  // are tried.
  EXPECT_EQ(GetWin(SYMBOL_RED_SEVEN, 0, PAYLINES, 3, types, marks), 0);
  EXPECT_EQ(GetWin(SYMBOL_EIGHT, SYMBOL_BLANK, {0, 2}, -1, 3, types, marks), 0);
  // After three calls that paid nothing, the type and the marks must still be as they were set up.
  EXPECT_EQ(types[0], 0);
  EXPECT_EQ(marks[0], (PaylineMarks{0, 0, 0}));
  EXPECT_EQ(GetWin(SYMBOL_RED_SEVEN, 2, 0, 2, types, marks), 160);
  EXPECT_EQ(types[0], WIN_TYPE_TRIPLE_RED_7);
}

TEST(PayRulesTest, StripsHoldTheirCountsBlanksOnOddPositionsAndOneX3Wild) {
  // Indexed by symbol, from 0 for the blank to 8. Each row adds up to 30 stops, and the 0 in the
  // last one is the x2 wild missing from the right reel.
  const std::array<std::array<int, SYMBOL_COUNT>, REEL_COUNT> counts = {{
      {15, 1, 1, 1, 2, 2, 3, 3, 2},
      {15, 1, 1, 1, 2, 2, 3, 3, 2},
      {15, 1, 0, 1, 2, 3, 3, 3, 2},
  }};
  for (std::size_t r = 0; r < REEL_STRIPS.size(); ++r) {
    std::array<int, SYMBOL_COUNT> seen{};
    for (std::size_t p = 0; p < REEL_STRIPS[r].size(); ++p) {
      const std::int32_t s = REEL_STRIPS[r][p];
      ++seen[static_cast<std::size_t>(s)];
      // Together with the count of 15 blanks this also means that the 15 even positions hold none.
      if (p % 2 == 1) {
        EXPECT_EQ(s, SYMBOL_BLANK) << "reel " << r << " position " << p;
      }
      if (s == SYMBOL_WILD_X3) {
        EXPECT_EQ(p, 0u) << "reel " << r;
      }
    }
    EXPECT_EQ(seen, counts[r]) << "reel " << r;
  }
  EXPECT_EQ(PAYLINE_ROWS[0], (Payline{1, 1, 1}));
}

}  // namespace
}  // namespace briskal
