#pragma once

// Players spinning the machine through the game's own decision code: the
// lucky-streak rule (which reads the spin count and the balance), the stop
// positions and the pay of each combination.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "core/exact_fraction.h"
#include "core/outcome_table.h"
#include "core/spin_decision.h"
#include "engine/random.h"
#include "tools/math/draw_block.h"
#include "tools/math/spin_stops.h"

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

// What a spin decided before its pay.
struct SpinDecision {
  StopPositions stops{};
  bool lucky = false;
  std::uint32_t topUps = 0;
};

// One player's state between spins, as the game keeps it, and the decision of
// a spin on the player's draws from any source.
class SpinState {
 public:
  explicit SpinState(std::int64_t credits) noexcept : credit_(credits) {}

  // Decided as Game::StartSpin decides it; a player who cannot pay the bet
  // first collects the hourly bonus.
  template <UniformSource G>
  [[gnu::always_inline]] SpinDecision Decide(G& random,
                                             std::int32_t bet) noexcept(DRAWS_NOEXCEPT<G>) {
    SpinDecision spin = DecideLucky(random, bet);
    spin.stops = ChooseStopPositions(random, StopThreshold(spin.lucky));
    return spin;
  }

  // The same up to the stops, which are left to the caller.
  template <UniformSource G>
  [[gnu::always_inline]] SpinDecision DecideLucky(G& random,
                                                  std::int32_t bet) noexcept(DRAWS_NOEXCEPT<G>) {
    SpinDecision spin;
    while (credit_ < bet) {
      credit_ += TOP_UP_CREDITS;
      ++spin.topUps;
      ++topUps_;
    }
    credit_ -= bet;
    spin.lucky = DecideLuckySpin(random, CountAsRead(spinCount_), credit_, bet, luckyTimer_);
    luckySpins_ += spin.lucky ? 1 : 0;
    return spin;
  }

  // The decided spin's win, once the outcome table has given it.
  void Pay(std::int32_t win) noexcept {
    credit_ += win;
    ++spinCount_;
  }

  [[nodiscard]] std::int64_t credit() const noexcept { return credit_; }
  [[nodiscard]] std::int64_t spinCount() const noexcept { return spinCount_; }
  // The top-ups collected and the lucky spins decided so far.
  [[nodiscard]] std::uint64_t topUps() const noexcept { return topUps_; }
  [[nodiscard]] std::uint64_t luckySpins() const noexcept { return luckySpins_; }

 private:
  // The game reads the count back as a 32-bit value; one beyond that range reads as 0.
  static constexpr std::int64_t CountAsRead(std::int64_t spinCount) noexcept {
    return spinCount > std::numeric_limits<std::int32_t>::max() ? 0 : spinCount;
  }

  std::int64_t credit_;
  std::int64_t spinCount_ = 0;
  std::int32_t luckyTimer_ = 0;
  std::uint64_t topUps_ = 0;
  std::uint64_t luckySpins_ = 0;
};

// A player drawing step by step from its own generator, as the game does.
class Player {
 public:
  Player(std::uint64_t seed, std::int64_t credits) noexcept : random_(seed), state_(credits) {}

  // One spin at the table's bet.
  PlayedSpin Spin(const OutcomeTable& outcomes) noexcept {
    const SpinDecision decision = state_.Decide(random_, outcomes.bet());
    const LineOutcome& outcome = outcomes.At(decision.stops);
    state_.Pay(outcome.win);
    return {decision.stops, outcome.win, outcome.slot, decision.lucky, decision.topUps};
  }

  // `spins` spins, each added to `tally`.
  void Play(const OutcomeTable& outcomes, std::uint64_t spins, PlayerTally& tally) noexcept;

  [[nodiscard]] std::int64_t credit() const noexcept { return state_.credit(); }
  [[nodiscard]] std::int64_t spinCount() const noexcept { return state_.spinCount(); }

 private:
  Random random_;
  SpinState state_;
};

// The outcome table folded for counting: each combination's class, one class
// for each pair of win and win type. A player counts spins by class, and the
// counts give the sums of wins and of their squares, the hits and the type
// counts exactly.
class OutcomeClasses {
 public:
  explicit OutcomeClasses(const OutcomeTable& outcomes);

  [[nodiscard]] std::int32_t bet() const noexcept { return bet_; }
  [[nodiscard]] std::size_t size() const noexcept { return outcomes_.size(); }
  // Classes below this one pay nothing, the others something.
  [[nodiscard]] std::uint32_t losing() const noexcept { return losing_; }

  // By OutcomeTable::Index, and by class.
  [[nodiscard]] const std::uint8_t* classes() const noexcept { return classes_.data(); }
  [[nodiscard]] const LineOutcome* outcomes() const noexcept { return outcomes_.data(); }
  [[nodiscard]] std::uint32_t ClassAt(const StopPositions& stops) const noexcept {
    return classes_[OutcomeTable::Index(stops)];
  }
  [[nodiscard]] const LineOutcome& Outcome(std::uint32_t cls) const noexcept {
    return outcomes_[cls];
  }

  // Adds the spins counted by class in `counts` (size() of them) to `tally`.
  void AddCounts(const std::uint64_t* counts, PlayerTally& tally) const noexcept;

 private:
  std::int32_t bet_;
  std::uint32_t losing_ = 0;
  std::vector<std::uint8_t> classes_;  // by OutcomeTable::Index
  std::vector<LineOutcome> outcomes_;  // by class, in order of win
};

// A player whose generator outputs are drawn a block at a time: it plays
// exactly the spins a Player of the same seed plays. A spin reads its draws
// by multiply-shift alone, one output each, unless one of the outputs it may
// read MightReject; then it draws them as Random::R does. With AVX2, the
// stops of a spin that is not lucky are worked out for every output of the
// block as it is drawn (SpinStopsAtEveryOutput), and such a spin reads them.
class BlockPlayer {
 public:
  BlockPlayer(std::uint64_t seed, std::int64_t credits,
              Generation generation = FastestGeneration()) noexcept;

  // One spin at the table's bet.
  PlayedSpin Spin(const OutcomeClasses& table) noexcept;

  // `spins` spins, each added to `tally`.
  void Play(const OutcomeClasses& table, std::uint64_t spins, PlayerTally& tally) noexcept;

  [[nodiscard]] std::int64_t credit() const noexcept { return cursor_.state.credit(); }
  [[nodiscard]] std::int64_t spinCount() const noexcept { return cursor_.state.spinCount(); }

 private:
  // The most outputs a spin reads without a rejection: three for the streak,
  // three for each reel (the rounding draw's output is read, unused, after a
  // narrow stop as well).
  static constexpr std::uint32_t MOST_READS = 3 + REEL_DRAWS_AT_MOST;
  static constexpr std::uint32_t CAPACITY = DRAW_BLOCK + MOST_READS;
  static_assert(CAPACITY <= SPIN_STOPS_PLACES_AT_MOST);
  static constexpr std::uint32_t NO_SUSPECT = ~0u;

  // What a spin decided, its stops as their OutcomeTable::Index.
  struct IndexedDecision {
    std::uint32_t index;
    bool lucky;
    std::uint32_t topUps;
  };

  // R(a, b) from the next output by multiply-shift, for outputs none of
  // which MightReject.
  struct FastReader {
    const std::uint32_t* outputs;
    std::uint32_t next;

    std::int32_t R(std::int32_t a, std::int32_t b) noexcept { return RIf(true, a, b); }
    // The output is read either way and only counts as drawn by `draw`: a
    // select on it would become a branch.
    std::int32_t RIf(bool draw, std::int32_t a, std::int32_t b) noexcept {
      if (b <= a) return a;
      const auto range = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
      const auto offset =
          static_cast<std::int32_t>((static_cast<std::uint64_t>(outputs[next]) * range) >> 32);
      next += static_cast<std::uint32_t>(draw);
      return a + offset;
    }
  };

  // Random::R itself on the outputs drawn ahead, rejections and all.
  struct ExactReader {
    BlockPlayer& player;
    std::int32_t R(std::int32_t a, std::int32_t b) noexcept {
      return Random::Bounded(a, b, [this] { return player.NextOutput(); });
    }
  };

  // Where a spin stands: the player's state, its next output and the limit of
  // fast reading. Play keeps a copy in registers, Spin the members themselves.
  struct Cursor {
    SpinState state;
    std::uint32_t pos;
    std::uint32_t limit;
  };

  // The next spin's decision: fast when the outputs it may read allow.
  template <bool STOPS_AHEAD>
  [[gnu::always_inline]] IndexedDecision Decide(Cursor& cursor, std::int32_t bet) noexcept {
    if (cursor.pos + MOST_READS > cursor.limit) [[unlikely]] {
      cursor_ = cursor;
      const IndexedDecision decision = DecideSlowly(bet);
      cursor = cursor_;
      return decision;
    }
    return DecideFast<STOPS_AHEAD>(cursor, bet);
  }
  template <bool STOPS_AHEAD>
  [[gnu::always_inline]] IndexedDecision DecideFast(Cursor& cursor, std::int32_t bet) noexcept {
    FastReader reader{draws_.data(), cursor.pos};
    const SpinDecision lucky = cursor.state.DecideLucky(reader, bet);
    std::uint32_t index;
    if (STOPS_AHEAD && !lucky.lucky) {
      // Lucky spins are a few in a hundred and come in streaks: this branch is
      // predicted.
      index = ahead_.index[reader.next];
      reader.next += ahead_.draws[reader.next];
    } else {
      const DrawnStops drawn =
          STOPS_AHEAD ? DrawStopsAside(reader.next, lucky.lucky) : DrawStops(reader.next, lucky.lucky);
      index = drawn.index;
      reader.next = drawn.next;
    }
    cursor.pos = reader.next;
    return {index, lucky.lucky, lucky.topUps};
  }
  // The stops drawn from output `next` on, and the output after their draws.
  struct DrawnStops {
    std::uint32_t index;
    std::uint32_t next;
  };
  [[gnu::always_inline]] DrawnStops DrawStops(std::uint32_t next, bool lucky) const noexcept {
    FastReader reader{draws_.data(), next};
    const StopPositions stops = ChooseStopPositions(reader, StopThreshold(lucky));
    return {static_cast<std::uint32_t>(OutcomeTable::Index(stops)), reader.next};
  }
  // The same out of the way of the spins that read their stops ahead, so
  // that theirs keep the reader in registers.
  [[gnu::noinline]] DrawnStops DrawStopsAside(std::uint32_t next, bool lucky) const noexcept {
    return DrawStops(next, lucky);
  }
  // After a refill, or exactly when a suspect output is in reach; on cursor_.
  [[gnu::noinline]] IndexedDecision DecideSlowly(std::int32_t bet) noexcept;

  // Play's spins, counted by class, and the losing runs.
  struct Counts {
    std::array<std::uint64_t, 256> byClass{};
    std::uint64_t run;
    std::uint64_t longest;
  };
  template <bool STOPS_AHEAD>
  [[gnu::flatten]] void PlayCounting(const OutcomeClasses& table, std::uint64_t spins,
                                    Counts& counts) noexcept;

  std::uint32_t NextOutput() noexcept;
  // Keeps the outputs not yet read and draws a block behind them.
  void Refill() noexcept;
  // The first suspect output from pos_ on, and the limit of fast reading.
  void FindSuspect() noexcept;

  Random random_;  // stands after the last output drawn
  Generation generation_;
  bool stopsAhead_;  // ahead_ holds the stops from every output
  Cursor cursor_;    // limit: min(end_, suspect_)
  std::uint32_t end_ = 0;
  std::uint32_t suspect_ = NO_SUSPECT;  // no output before it, from the cursor on, MightReject
  std::array<std::uint32_t, CAPACITY + SPIN_STOPS_SLACK> draws_{};
  SpinStopsAhead ahead_{};  // when stopsAhead_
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
