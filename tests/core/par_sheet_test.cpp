/*
 * Checks the computed par sheet against a second, separate calculation. Every combination of three
 * reel stops is paid by a plain reading of the pay table and weighted by the chance of its stops,
 * 30 * 30 * 30 combinations for each of the four distributions and three bets. The sums in long
 * double are compared with the sheet's exact figures within a small tolerance. A second test pins
 * a few exact fractions and the largest wins.
 */
#include "core/par_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace briskal {
namespace {

// A second evaluation written straight from the pay table, deliberately naive
// and independent of GetWin: amount and win type of a middle row.
struct NaiveLine {
  std::int32_t win;
  std::int32_t type;
};

NaiveLine NaivePay(const std::array<int, 3>& line, int bet) {
  const int x3 = static_cast<int>(std::count(line.begin(), line.end(), 1));
  const int x2 = static_cast<int>(std::count(line.begin(), line.end(), 2));
  std::vector<int> others;
  for (const int s : line) {
    if (s != 1 && s != 2) others.push_back(s);
  }
  if (x3 == 3) return {bet == 1 ? 1000 : bet == 2 ? 2500 : 4000, 1};
  // Once this line has returned for three wilds, others has at least one symbol, so others[0]
  // below can be read.
  if (x3 + x2 == 3) return {bet == 3 ? 2500 : 800 * bet, 2};
  // Columns X X X, A X X, D X X, A A X, A D X, D D X of the table.
  const int column = x3 == 0 && x2 == 0   ? 0
                     : x3 == 1 && x2 == 0 ? 1
                     : x3 == 0 && x2 == 1 ? 2
                     : x3 == 2            ? 3
                     : x3 == 1            ? 4
                                          : 5;
  const int table[6][6] = {{80, 240, 160, 720, 480, 320}, {60, 180, 120, 540, 360, 240},
                           {30, 90, 60, 270, 180, 120},   {20, 60, 40, 180, 120, 80},
                           {10, 30, 20, 90, 60, 40},      {10, 30, 20, 90, 60, 40}};
  const int types[6] = {3, 4, 6, 7, 8, 9};
  const bool same =
      std::all_of(others.begin(), others.end(), [&](int s) { return s == others[0]; });
  // Three blanks are also all the same, and the range check keeps symbol 0 from indexing row -3.
  if (same && others[0] >= 3 && others[0] <= 8) {
    return {table[others[0] - 3][column] * bet, types[others[0] - 3]};
  }
  const int wild = x3 == 1 ? 3 : x2 == 1 ? 2 : 1;  // here at most one wild
  const bool wilds = x3 + x2 > 0;
  if (std::all_of(others.begin(), others.end(), [](int s) { return s == 3 || s == 4; })) {
    return {40 * wild * bet, 5};
  }
  if (std::all_of(others.begin(), others.end(), [](int s) { return s >= 5 && s <= 7; })) {
    return {5 * wild * bet, 10};
  }
  const int eights = static_cast<int>(std::count(others.begin(), others.end(), 8));
  // Two 8s beside a wild have already been paid as a triple 8, so two 8s count here only without
  // one.
  if (!wilds && eights == 2) return {5 * bet, 11};
  if (!wilds && eights == 1) return {2 * bet, 12};
  if (x3 + x2 == 1 && eights == 1) return {5 * wild * bet, 11};
  // A losing line has type 0 with a wild and 100 without, which is why the tally below has 101
  // places.
  return {0, wilds ? 0 : 100};
}

// Chances per position written from the stop rule, in floating point.
std::array<long double, 30> NaiveStops(long double fullShare) {
  // Mixes two ways to stop. The full range gives even positions 1.25 / 30 = 5 / 120 and odd ones 3
  // / 120; the narrow one gives positions 2 to 28 a chance of 1 / 27 each and the other three
  // nothing. With a full share of 0.35, position 0 gets 0.35 * 5 / 120, about 0.0146.
  std::array<long double, 30> p{};
  for (int q = 0; q < 30; ++q) {
    const long double full = (q % 2 == 0 ? 1.25L : 0.75L) / 30;
    const long double narrow = q >= 2 && q <= 28 ? 1.0L / 27 : 0;
    p[static_cast<std::size_t>(q)] = fullShare * full + (1 - fullShare) * narrow;
  }
  return p;
}

// Written out here instead of taken from the game's strips, so the enumeration does not depend on
// them.
const std::array<std::array<int, 30>, 3> STRIPS = {{
    {1, 0, 6, 0, 7, 0, 5, 0, 2, 0, 7, 0, 3, 0, 8, 0, 6, 0, 7, 0, 5, 0, 4, 0, 6, 0, 8, 0, 4, 0},
    {1, 0, 7, 0, 5, 0, 6, 0, 8, 0, 6, 0, 7, 0, 2, 0, 4, 0, 6, 0, 3, 0, 5, 0, 8, 0, 7, 0, 4, 0},
    {1, 0, 6, 0, 5, 0, 7, 0, 8, 0, 5, 0, 6, 0, 4, 0, 7, 0, 8, 0, 5, 0, 7, 0, 6, 0, 4, 0, 3, 0},
}};

TEST(ParSheetTest, AgreesWithANaiveEnumerationForEveryDistributionAndBet) {
  const std::vector<DistributionFigures> sheet = ComputeParSheet();
  ASSERT_EQ(sheet.size(), 4u);
  // Must be in the order of the sheet, where entry 0 is the full range and entry 1 the narrow one.
  const long double fullShares[] = {1.0L, 0.0L, 0.35L, 0.65L};
  for (std::size_t d = 0; d < sheet.size(); ++d) {
    const std::array<long double, 30> p = NaiveStops(fullShares[d]);
    for (std::size_t r = 0; r < 30; ++r) {
      EXPECT_NEAR(static_cast<long double>(sheet[d].stops.weights[r]) / sheet[d].stops.total, p[r],
                  1e-15L);
    }
    for (int bet = 1; bet <= 3; ++bet) {
      SCOPED_TRACE(::testing::Message() << sheet[d].stops.key << " bet " << bet);
      long double paid = 0, hits = 0;
      std::array<long double, 101> types{};
      int largest = 0;
      for (int a = 0; a < 30; ++a) {
        for (int b = 0; b < 30; ++b) {
          for (int c = 0; c < 30; ++c) {
            const long double chance = p[a] * p[b] * p[c];
            // Unreachable stops have to be left out, or largest would count wins that cannot
            // happen: the narrow range would show 4000 at bet 3 instead of 960.
            if (chance == 0) continue;
            const NaiveLine line = NaivePay({STRIPS[0][a], STRIPS[1][b], STRIPS[2][c]}, bet);
            paid += chance * line.win;
            if (line.win > 0) hits += chance;
            types[static_cast<std::size_t>(line.type)] += chance;
            largest = std::max(largest, line.win);
          }
        }
      }
      const BetFigures& f = sheet[d].bets[static_cast<std::size_t>(bet - 1)];
      EXPECT_EQ(f.bet, bet);
      EXPECT_NEAR(ToLongDouble(f.ReturnToPlayer()), paid / bet, 1e-14L);
      EXPECT_NEAR(ToLongDouble(f.HitFrequency()), hits, 1e-14L);
      EXPECT_EQ(f.largestWin, largest);
      for (std::size_t slot = 0; slot < WIN_TYPE_SLOTS; ++slot) {
        const auto code = static_cast<std::size_t>(WIN_TYPE_TABLE[slot].code);
        EXPECT_NEAR(ToLongDouble(f.TypeProbability(slot)), types[code], 1e-14L) << "type " << code;
      }
    }
  }
}

TEST(ParSheetTest, ExactFiguresOfTheExtremes) {
  const std::vector<DistributionFigures> sheet = ComputeParSheet();
  const DistributionFigures& full = sheet[0];
  const DistributionFigures& narrow = sheet[1];
  EXPECT_EQ(full.stops.key, "full");
  // 15 even positions of weight 5 and 15 odd ones of weight 3 make 75 + 45 = 120.
  EXPECT_EQ(full.stops.total, 120u);
  EXPECT_EQ(full.stops.weights[0], 5u);
  EXPECT_EQ(full.stops.weights[1], 3u);
  // Position 0 of every reel with 5 / 120: three x3 wilds come once in 13,824 spins.
  EXPECT_EQ(ExactText(full.bets[0].TypeProbability(0)), "1/13824");
  EXPECT_EQ(full.bets[2].largestWin, 4000);
  // The narrow range never shows the x3 wild, so no three wilds either: the right reel has no x2.
  EXPECT_EQ(ExactText(narrow.bets[2].TypeProbability(0)), "0/1");
  EXPECT_EQ(ExactText(narrow.bets[2].TypeProbability(1)), "0/1");
  // The best line left is x2, x2 and a red seven on the right reel, which pays 80 * 2 * 2 = 320
  // per credit, so 960 at bet 3.
  EXPECT_EQ(narrow.bets[0].largestWin, 320);
  EXPECT_EQ(narrow.bets[2].largestWin, 960);
  // Without a bet-dependent top prize the return is the same at every bet.
  EXPECT_EQ(ExactText(narrow.bets[0].ReturnToPlayer()), ExactText(narrow.bets[2].ReturnToPlayer()));
  for (const DistributionFigures& d : sheet) {
    // Each line has exactly one win type, so the slots together must make up the whole weight with
    // nothing lost or counted twice.
    UInt128 sum = 0;
    for (std::size_t slot = 0; slot < WIN_TYPE_SLOTS; ++slot) sum += d.bets[0].typeWeight[slot];
    EXPECT_TRUE(sum == d.bets[0].totalWeight) << d.stops.key;
  }
}

}  // namespace
}  // namespace briskal
