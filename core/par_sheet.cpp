/*
 * Computes the machine's return, hit rate and spread by weighing stop combinations instead of
 * sampling spins. Each drawing rule becomes a StopDistribution of integer weights, and Enumerate
 * runs it against an OutcomeTable to fill one BetFigures. The sums stay integers, and ratios are
 * formed when a figure is asked for.
 */
#include "core/par_sheet.h"

#include <cmath>

namespace briskal {
namespace {

// R(0, 100) <= EVEN_ROUNDING_LIMIT: this many of the hundred outcomes round.
constexpr std::uint64_t ROUNDING_CASES = EVEN_ROUNDING_LIMIT + 1;

// Divides the weights and their total by their common divisor, which keeps later products small
// without changing a probability. The full range goes from 125 and 75 over 3000 to 5 and 3 over
// 120.
void ReduceWeights(StopDistribution& d) {
  std::uint64_t g = d.total;
  for (const std::uint64_t w : d.weights) g = static_cast<std::uint64_t>(Gcd(g, w));
  if (g <= 1) return;
  for (std::uint64_t& w : d.weights) w /= g;
  d.total /= g;
}

}  // namespace

StopDistribution FullRangeStops() {
  StopDistribution d{"full", "full range: positions 0 to 29, 25 % rounded down to even", {}, 0};
  for (std::int32_t q = 0; q < REEL_LENGTH; ++q) {
    // A drawn 7 stays in 75 of 100 cases and gives 25 to position 6; an even position gives both
    // shares to itself.
    d.weights[static_cast<std::size_t>(q)] += 100 - ROUNDING_CASES;
    d.weights[static_cast<std::size_t>(q - q % 2)] += ROUNDING_CASES;
  }
  d.total = 100 * REEL_LENGTH;
  ReduceWeights(d);
  return d;
}

StopDistribution NarrowRangeStops() {
  StopDistribution d{"narrow", "narrow range: positions 2 to 28", {}, 0};
  for (std::int32_t q = NARROW_FIRST; q < NARROW_END; ++q)
    d.weights[static_cast<std::size_t>(q)] = 1;
  d.total = NARROW_END - NARROW_FIRST;
  return d;
}

StopDistribution MixedStops(std::int32_t threshold) {
  const StopDistribution full = FullRangeStops();
  const StopDistribution narrow = NarrowRangeStops();
  const auto t = static_cast<std::uint64_t>(threshold);
  StopDistribution d;
  const std::string kind = threshold == LUCKY_THRESHOLD ? "lucky"
                           : threshold == NORMAL_THRESHOLD
                               ? "normal"
                               : "threshold_" + std::to_string(threshold);
  d.key = kind;
  d.name = kind + " spin, threshold " + std::to_string(threshold) + ": full range with " +
           std::to_string(threshold) + " % on each reel, else narrow range";
  for (std::size_t p = 0; p < d.weights.size(); ++p) {
    // Puts both ranges on the common denominator 100 * 120 * 27 = 324000. At threshold 35,
    // position 0 gets 35 * 5 * 27 = 4725 and position 2 gets 4725 + 65 * 120 = 12525. The
    // threshold must be 0 to 100, as 100 - t is unsigned.
    d.weights[p] = t * full.weights[p] * narrow.total + (100 - t) * narrow.weights[p] * full.total;
  }
  d.total = 100 * full.total * narrow.total;
  ReduceWeights(d);
  return d;
}

std::vector<StopDistribution> MachineStopDistributions() {
  return {FullRangeStops(), NarrowRangeStops(), MixedStops(NORMAL_THRESHOLD),
          MixedStops(LUCKY_THRESHOLD)};
}

Fraction BetFigures::ReturnToPlayer() const noexcept {
  return Reduced(paid, totalWeight * static_cast<UInt128>(bet));
}

Fraction BetFigures::HitFrequency() const noexcept {
  return Reduced(hits, totalWeight);
}

Fraction BetFigures::TypeProbability(std::size_t slot) const noexcept {
  return Reduced(typeWeight[slot], totalWeight);
}

Fraction BetFigures::TypeReturnShare(std::size_t slot) const noexcept {
  return Reduced(typePaid[slot], paid);
}

long double BetFigures::WinStandardDeviation() const noexcept {
  const long double mean = ToLongDouble({paid, totalWeight});
  const long double meanSquare = ToLongDouble({paidSquared, totalWeight});
  // Rounding can push a variance near zero slightly negative; the clamp keeps sqrt from returning
  // NaN.
  return std::sqrt(std::max(0.0L, meanSquare - mean * mean));
}

BetFigures Enumerate(const StopDistribution& stops, const OutcomeTable& outcomes) {
  BetFigures f;
  f.bet = outcomes.bet();
  f.totalWeight = static_cast<UInt128>(stops.total) * stops.total * stops.total;
  StopPositions p{};
  for (p[0] = 0; p[0] < REEL_LENGTH; ++p[0]) {
    const UInt128 w0 = stops.weights[static_cast<std::size_t>(p[0])];
    for (p[1] = 0; p[1] < REEL_LENGTH; ++p[1]) {
      const UInt128 w01 = w0 * stops.weights[static_cast<std::size_t>(p[1])];
      for (p[2] = 0; p[2] < REEL_LENGTH; ++p[2]) {
        const UInt128 w = w01 * stops.weights[static_cast<std::size_t>(p[2])];
        // The narrow range gives positions 0, 1 and 29 no weight, so a win that needs one of them
        // must not reach largestWin.
        if (w == 0) continue;
        const LineOutcome& o = outcomes.At(p);
        const auto win = static_cast<UInt128>(o.win);
        f.paid += w * win;
        f.paidSquared += w * win * win;
        if (o.win > 0) f.hits += w;
        f.typeWeight[o.slot] += w;
        f.typePaid[o.slot] += w * win;
        f.largestWin = std::max(f.largestWin, o.win);
      }
    }
  }
  return f;
}

std::vector<DistributionFigures> ComputeParSheet() {
  std::vector<OutcomeTable> tables;
  // Tables depend on the bet alone, so the distributions share them; tables[b] holds bet b + 1.
  for (std::int32_t bet = 1; bet <= MAXBET; ++bet) tables.emplace_back(bet);
  std::vector<DistributionFigures> sheet;
  for (StopDistribution& stops : MachineStopDistributions()) {
    DistributionFigures figures{std::move(stops), {}};
    // Enumerate has to read figures.stops here, because stops was moved from above.
    for (std::size_t b = 0; b < tables.size(); ++b)
      figures.bets[b] = Enumerate(figures.stops, tables[b]);
    sheet.push_back(std::move(figures));
  }
  return sheet;
}

}  // namespace briskal
