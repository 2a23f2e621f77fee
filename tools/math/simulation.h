#pragma once

// Players spinning the machine through the game's own decision code: the
// lucky-streak rule (which reads the spin count and the balance), the stop
// positions and the pay of each combination.

#include <array>
#include <cstdint>
#include <functional>

#include "engine/random.h"
#include "core/exact_fraction.h"
#include "core/outcome_table.h"

namespace briskal {

// A player who cannot pay the bet waits for the hourly bonus and collects it.
inline constexpr std::int64_t TOP_UP_CREDITS = 50;

struct SimulationSettings {
  std::uint64_t spins = 0;
  std::uint64_t seed = 1;
  std::uint32_t threads = 1;
  std::int32_t bet = MAXBET;
  std::int64_t credits = 300;
};

struct PlayerTally {
  std::uint64_t spins = 0;
  std::uint64_t hits = 0;
  std::uint64_t luckySpins = 0;
  std::uint64_t topUps = 0;
  std::uint64_t longestLosingRun = 0;
  std::uint64_t totalWin = 0;
  UInt128 totalWinSquared = 0;
  std::array<std::uint64_t, WIN_TYPE_SLOTS> typeCounts{};

  // Tallies of independent players: sums, and the longest run of any of them.
  void Merge(const PlayerTally& other) noexcept;
};

// One player's state between spins, as the game keeps it.
class Player {
 public:
  Player(std::uint64_t seed, std::int64_t credits, const OutcomeTable& outcomes) noexcept
      : random_(seed), credit_(credits), outcomes_(&outcomes) {}

  // Plays `spins` spins at the table's bet and adds them to `tally`.
  void Play(std::uint64_t spins, PlayerTally& tally) noexcept;

  [[nodiscard]] std::int64_t credit() const noexcept { return credit_; }
  [[nodiscard]] std::int64_t spinCount() const noexcept { return spinCount_; }

 private:
  Random random_;
  std::int64_t credit_;
  std::int64_t spinCount_ = 0;
  std::int32_t luckyTimer_ = 0;
  std::uint64_t losingRun_ = 0;
  const OutcomeTable* outcomes_;
};

// The seed of player `index` of a run seeded `seed`.
[[nodiscard]] std::uint64_t PlayerSeed(std::uint64_t seed, std::uint32_t index) noexcept;

struct SimulationResult {
  SimulationSettings settings;
  PlayerTally tally;
  double seconds = 0;

  [[nodiscard]] double ReturnToPlayer() const noexcept;
  // Half-width of the 95 % confidence interval of the return (normal approximation).
  [[nodiscard]] double ReturnHalfWidth() const noexcept;
  [[nodiscard]] double HitFrequency() const noexcept;
  [[nodiscard]] double WinStandardDeviation() const noexcept;  // credits per spin
  [[nodiscard]] double LuckyShare() const noexcept;
  [[nodiscard]] double TypeShare(std::size_t slot) const noexcept;
  [[nodiscard]] double SpinsPerSecond() const noexcept;
};

// Called on the calling thread about ten times a second with the spins done so far.
using SimulationProgress = std::function<void(std::uint64_t done, std::uint64_t total)>;

// Each of `threads` players plays an equal share of the spins (the first ones
// one more when it does not divide); deterministic for a seed and thread count.
[[nodiscard]] SimulationResult Simulate(const SimulationSettings& settings,
                                        const SimulationProgress& progress = {});

}  // namespace briskal
