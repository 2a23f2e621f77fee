#include <gtest/gtest.h>

#include <cmath>

#include "core/par_sheet.h"
#include "core/spin_decision.h"
#include "tools/math/simulation.h"

namespace briskal {
namespace {

// The exact chance and moments of one spin of a kind (normal or lucky).
struct SpinOdds {
  long double meanWin;
  long double meanWinSquared;
  long double hit;
  std::array<long double, WIN_TYPE_SLOTS> type;
};

SpinOdds OddsOf(const BetFigures& f) {
  SpinOdds o{ToLongDouble({f.paid, f.totalWeight}), ToLongDouble({f.paidSquared, f.totalWeight}),
             ToLongDouble(f.HitFrequency()), {}};
  for (std::size_t slot = 0; slot < WIN_TYPE_SLOTS; ++slot)
    o.type[slot] = ToLongDouble(f.TypeProbability(slot));
  return o;
}

// A count of `normal` spins that each happen with chance pn and `lucky` ones
// with chance pl: the mean and the variance of the sum.
struct Expected {
  long double mean;
  long double variance;
};

Expected CountOf(long double normal, long double pn, long double lucky, long double pl) {
  return {normal * pn + lucky * pl, normal * pn * (1 - pn) + lucky * pl * (1 - pl)};
}

constexpr long double SIGMAS = 5;

// 100 million spins against the exact par sheet. Which spins are lucky depends
// on the balance, so the test takes the lucky count as it came; given it, every
// spin's stops are fresh draws from the normal or the lucky distribution, and
// the sums below have exactly the means and variances computed from the sheet.
// Each figure may stray five of its standard deviations: a bound the test does
// not choose, and one a right machine exceeds once in millions of runs.
TEST(SimulationStatisticsTest, ReturnHitsAndEveryWinTypeMatchTheParSheetWithinFiveSigma) {
  constexpr std::int32_t bet = 3;
  const SimulationResult r = Simulate({100'000'000, 11, 8, bet, 300});
  const OutcomeTable outcomes(bet);
  const SpinOdds normal = OddsOf(Enumerate(MixedStops(NORMAL_THRESHOLD), outcomes));
  const SpinOdds lucky = OddsOf(Enumerate(MixedStops(LUCKY_THRESHOLD), outcomes));
  const auto nl = static_cast<long double>(r.tally.luckySpins);
  const auto nn = static_cast<long double>(r.tally.spins) - nl;
  ASSERT_EQ(r.tally.spins, 100'000'000u);
  ASSERT_GT(nl, 0);

  const long double won = static_cast<long double>(r.tally.totalWin);
  const long double expectedWon = nn * normal.meanWin + nl * lucky.meanWin;
  const long double wonVariance =
      nn * (normal.meanWinSquared - normal.meanWin * normal.meanWin) +
      nl * (lucky.meanWinSquared - lucky.meanWin * lucky.meanWin);
  const long double staked = static_cast<long double>(r.tally.spins) * bet;
  EXPECT_LE(std::abs(won - expectedWon), SIGMAS * std::sqrt(wonVariance))
      << "return " << static_cast<double>(won / staked) << ", expected "
      << static_cast<double>(expectedWon / staked) << " +- "
      << static_cast<double>(SIGMAS * std::sqrt(wonVariance) / staked);

  const Expected hits = CountOf(nn, normal.hit, nl, lucky.hit);
  EXPECT_LE(std::abs(static_cast<long double>(r.tally.hits) - hits.mean),
            SIGMAS * std::sqrt(hits.variance))
      << "hits " << r.tally.hits << ", expected " << static_cast<double>(hits.mean);

  for (std::size_t slot = 0; slot < WIN_TYPE_SLOTS; ++slot) {
    const Expected e = CountOf(nn, normal.type[slot], nl, lucky.type[slot]);
    const auto seen = static_cast<long double>(r.tally.typeCounts[slot]);
    EXPECT_LE(std::abs(seen - e.mean), SIGMAS * std::sqrt(e.variance))
        << WIN_TYPE_TABLE[slot].key << ": " << r.tally.typeCounts[slot] << ", expected "
        << static_cast<double>(e.mean) << " +- " << static_cast<double>(SIGMAS * std::sqrt(e.variance));
  }
}

}  // namespace
}  // namespace briskal
