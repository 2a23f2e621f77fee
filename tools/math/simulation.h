#pragma once

// Players spinning the machine through the game's own decision code: the
// lucky-streak rule (which reads the spin count and the balance), the stop
// positions and the pay of each combination.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>

#include "core/exact_fraction.h"
#include "core/outcome_table.h"
#include "core/spin_decision.h"
#include "engine/random.h"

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

// What one spin played: the stops, the pay and how the spin was decided.
struct PlayedSpin {
  StopPositions stops{};
  std::int32_t win = 0;
  std::uint8_t slot = 0;  // into WIN_TYPE_TABLE
  bool lucky = false;
  std::uint32_t topUps = 0;  // collected before the bet was taken
};

// The spins of one player, or the sums of several.
struct PlayerTally {
  std::uint64_t spins = 0;
  std::uint64_t hits = 0;
  std::uint64_t luckySpins = 0;
  std::uint64_t topUps = 0;
  std::uint64_t longestLosingRun = 0;
  std::uint64_t losingRun = 0;  // the one still running after the last spin added
  std::uint64_t totalWin = 0;
  UInt128 totalWinSquared = 0;
  std::array<std::uint64_t, WIN_TYPE_SLOTS> typeCounts{};

  // The next spin of the player this tally follows; no branch on the outcome.
  [[gnu::always_inline]] void Add(const PlayedSpin& spin) noexcept {
    const auto win = static_cast<std::uint64_t>(spin.win);
    ++spins;
    hits += win > 0 ? 1 : 0;
    luckySpins += spin.lucky ? 1 : 0;
    topUps += spin.topUps;
    losingRun = (losingRun + 1) & (0 - static_cast<std::uint64_t>(win == 0));
    longestLosingRun = std::max(longestLosingRun, losingRun);
    totalWin += win;
    totalWinSquared += win * win;
    ++typeCounts[spin.slot];
  }

  // Tallies of independent players: sums, and the longest run of any of them.
  void Merge(const PlayerTally& other) noexcept;
};

// One player's state between spins, as the game keeps it.
class Player {
 public:
  Player(std::uint64_t seed, std::int64_t credits) noexcept : random_(seed), credit_(credits) {}

  // One spin at the table's bet, decided as Game::StartSpin decides it; a
  // player who cannot pay the bet first collects the hourly bonus.
  PlayedSpin Spin(const OutcomeTable& outcomes) noexcept {
    const std::int32_t bet = outcomes.bet();
    PlayedSpin spin;
    while (credit_ < bet) {
      credit_ += TOP_UP_CREDITS;
      ++spin.topUps;
    }
    credit_ -= bet;
    spin.lucky = DecideLuckySpin(random_, CountAsRead(spinCount_), credit_, bet, luckyTimer_);
    spin.stops = ChooseStopPositions(random_, StopThreshold(spin.lucky));
    const LineOutcome& outcome = outcomes.At(spin.stops);
    spin.win = outcome.win;
    spin.slot = outcome.slot;
    credit_ += outcome.win;
    ++spinCount_;
    return spin;
  }

  // `spins` spins, each added to `tally`.
  void Play(const OutcomeTable& outcomes, std::uint64_t spins, PlayerTally& tally) noexcept;

  [[nodiscard]] std::int64_t credit() const noexcept { return credit_; }
  [[nodiscard]] std::int64_t spinCount() const noexcept { return spinCount_; }

 private:
  // The game reads the count back as a 32-bit value; one beyond that range reads as 0.
  static constexpr std::int64_t CountAsRead(std::int64_t spinCount) noexcept {
    return spinCount > std::numeric_limits<std::int32_t>::max() ? 0 : spinCount;
  }

  Random random_;
  std::int64_t credit_;
  std::int64_t spinCount_ = 0;
  std::int32_t luckyTimer_ = 0;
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
