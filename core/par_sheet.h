#pragma once

// Exact figures of the machine by full enumeration of the stop combinations,
// for each way the spin decision can draw a reel's stop.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/exact_fraction.h"
#include "core/outcome_table.h"

namespace briskal {

// The chance of each stop position of one reel, as integer weights over
// `total`; every reel draws by the same rule.
struct StopDistribution {
  std::string key;
  std::string name;
  std::array<std::uint64_t, REEL_LENGTH> weights{};
  std::uint64_t total = 0;
};

// R(0, 30), then 25 % rounded down to an even position.
[[nodiscard]] StopDistribution FullRangeStops();
// R(2, 29).
[[nodiscard]] StopDistribution NarrowRangeStops();
// A spin of this threshold: full range with `threshold` percent per reel, else narrow.
[[nodiscard]] StopDistribution MixedStops(std::int32_t threshold);
// Full, narrow, normal (35) and lucky (65), in that order.
[[nodiscard]] std::vector<StopDistribution> MachineStopDistributions();

// Weighted sums over every stop combination at one bet; weights multiply per reel.
struct BetFigures {
  std::int32_t bet = 0;
  UInt128 totalWeight = 0;
  UInt128 paid = 0;         // sum of weight x win
  UInt128 paidSquared = 0;  // sum of weight x win^2
  UInt128 hits = 0;         // weight of the combinations that pay
  std::array<UInt128, WIN_TYPE_SLOTS> typeWeight{};
  std::array<UInt128, WIN_TYPE_SLOTS> typePaid{};
  std::int32_t largestWin = 0;  // among combinations that can occur

  [[nodiscard]] Fraction ReturnToPlayer() const noexcept;  // paid / bet
  [[nodiscard]] Fraction HitFrequency() const noexcept;
  [[nodiscard]] Fraction TypeProbability(std::size_t slot) const noexcept;
  [[nodiscard]] Fraction TypeReturnShare(std::size_t slot) const noexcept;  // of all paid
  // Of the win per spin, in credits (the one figure through floating point).
  [[nodiscard]] long double WinStandardDeviation() const noexcept;
};

[[nodiscard]] BetFigures Enumerate(const StopDistribution& stops, const OutcomeTable& outcomes);

struct DistributionFigures {
  StopDistribution stops;
  std::array<BetFigures, MAXBET> bets;
};

// Every distribution of MachineStopDistributions at bets 1 to MAXBET.
[[nodiscard]] std::vector<DistributionFigures> ComputeParSheet();

}  // namespace briskal
