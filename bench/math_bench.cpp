// Speed of the briskal-math simulation: the inner loop per core, its parts,
// and how the whole run scales with threads.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>

#include "core/spin_decision.h"
#include "engine/random.h"
#include "core/outcome_table.h"
#include "tools/math/simulation.h"

namespace briskal {
namespace {

constexpr std::uint64_t CHUNK = 1 << 16;

// The step-by-step player on one core: decision, stops, pay, tallies.
void BM_PlayerSpins(benchmark::State& state) {
  const OutcomeTable outcomes(3);
  Player player(PlayerSeed(1, 0), state.range(0));
  PlayerTally tally;
  for (auto _ : state) player.Play(outcomes, CHUNK, tally);
  benchmark::DoNotOptimize(tally.totalWin);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * CHUNK));
}
BENCHMARK(BM_PlayerSpins)->Arg(300)->Arg(1'000'000'000);

// The same on outputs drawn a block at a time: what simulate runs.
void BM_BlockPlayerSpins(benchmark::State& state) {
  const OutcomeClasses table(OutcomeTable(3));
  BlockPlayer player(PlayerSeed(1, 0), state.range(0),
                     state.range(1) != 0 ? Generation::kAvx2 : Generation::kPlain);
  PlayerTally tally;
  for (auto _ : state) player.Play(table, CHUNK, tally);
  benchmark::DoNotOptimize(tally.totalWin);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * CHUNK));
}
BENCHMARK(BM_BlockPlayerSpins)
    ->Args({300, 0})
    ->Args({300, 1})
    ->Args({1'000'000'000, 1})
    ->ArgNames({"credits", "avx2"});

// The step-by-step player and the block player in turn, so that a busy
// machine slows both alike: spins a second of each, and the ratio. A turn is
// long enough for each to warm its caches again.
void BM_BlockOverStepByStep(benchmark::State& state) {
  constexpr std::uint64_t TURN = 16 * CHUNK;
  const OutcomeTable outcomes(3);
  const OutcomeClasses table(outcomes);
  Player old(PlayerSeed(1, 0), 300);
  BlockPlayer fast(PlayerSeed(1, 0), 300);
  PlayerTally oldTally;
  PlayerTally fastTally;
  double oldSeconds = 0;
  double fastSeconds = 0;
  for (auto _ : state) {
    const auto a = std::chrono::steady_clock::now();
    old.Play(outcomes, TURN, oldTally);
    const auto b = std::chrono::steady_clock::now();
    fast.Play(table, TURN, fastTally);
    const auto c = std::chrono::steady_clock::now();
    oldSeconds += std::chrono::duration<double>(b - a).count();
    fastSeconds += std::chrono::duration<double>(c - b).count();
  }
  benchmark::DoNotOptimize(oldTally.totalWin);
  benchmark::DoNotOptimize(fastTally.totalWin);
  const auto spins = static_cast<double>(state.iterations() * TURN);
  state.counters["step_by_step_per_s"] = spins / oldSeconds;
  state.counters["block_per_s"] = spins / fastSeconds;
  state.counters["ratio"] = oldSeconds / fastSeconds;
}
BENCHMARK(BM_BlockOverStepByStep);

// The random draws alone: the lucky-streak test and the three stop positions.
void BM_DecisionDraws(benchmark::State& state) {
  Random random(1);
  std::int32_t timer = 0;
  std::int64_t sum = 0;
  for (auto _ : state) {
    for (std::uint64_t i = 0; i < CHUNK; ++i) {
      const bool lucky = DecideLuckySpin(random, 1000, 1'000'000, 3, timer);
      const StopPositions stops = ChooseStopPositions(random, StopThreshold(lucky));
      sum += stops[0] + stops[1] + stops[2];
    }
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * CHUNK));
}
BENCHMARK(BM_DecisionDraws);

// The stop draws alone at a fixed threshold: 0 and 100 take one branch every
// time, 35 and 65 mix them unpredictably; the gap is the cost of mispredictions.
void BM_StopDraws(benchmark::State& state) {
  Random random(1);
  const auto threshold = static_cast<std::int32_t>(state.range(0));
  std::int64_t sum = 0;
  for (auto _ : state) {
    for (std::uint64_t i = 0; i < CHUNK; ++i) {
      const StopPositions stops = ChooseStopPositions(random, threshold);
      sum += stops[0] + stops[1] + stops[2];
    }
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * CHUNK));
}
BENCHMARK(BM_StopDraws)->Arg(0)->Arg(NORMAL_THRESHOLD)->Arg(LUCKY_THRESHOLD)->Arg(100);

// Raw generator speed: one draw of R(0, 100).
void BM_OneDraw(benchmark::State& state) {
  Random random(1);
  std::int64_t sum = 0;
  for (auto _ : state) {
    for (std::uint64_t i = 0; i < CHUNK; ++i) sum += random.R(0, 100);
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * CHUNK));
}
BENCHMARK(BM_OneDraw);

// Pay of given stops: read from the table, or evaluated with GetWin each time.
std::array<StopPositions, 4096> SomeStops() {
  Random random(2);
  std::array<StopPositions, 4096> stops{};
  for (auto& s : stops) s = ChooseStopPositions(random, NORMAL_THRESHOLD);
  return stops;
}

void BM_PayFromTable(benchmark::State& state) {
  const OutcomeTable outcomes(3);
  const auto stops = SomeStops();
  std::int64_t won = 0;
  for (auto _ : state) {
    for (const StopPositions& s : stops) won += outcomes.At(s).win;
  }
  benchmark::DoNotOptimize(won);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * stops.size()));
}
BENCHMARK(BM_PayFromTable);

void BM_PayFromGetWin(benchmark::State& state) {
  const auto stops = SomeStops();
  std::int64_t won = 0;
  for (auto _ : state) {
    for (const StopPositions& s : stops) {
      const ReelWindow window = WindowSymbols(REEL_STRIPS, s);
      WinTypes types{};
      PaylineWins marks{};
      std::int32_t win = 0;
      GetWin(window, PAYLINE_ROWS, PAYLINES, 3, types, marks, win);
      won += win;
    }
  }
  benchmark::DoNotOptimize(won);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * stops.size()));
}
BENCHMARK(BM_PayFromGetWin);

// A whole run, one player per thread with the same spins each: ideal scaling
// keeps items per second proportional to the thread count.
void BM_SimulateThreads(benchmark::State& state) {
  const auto threads = static_cast<std::uint32_t>(state.range(0));
  const std::uint64_t spins = 20'000'000ULL * threads;
  for (auto _ : state) {
    const SimulationResult r = Simulate({spins, 1, threads, 3, 300});
    benchmark::DoNotOptimize(r.tally.totalWin);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * spins));
}
BENCHMARK(BM_SimulateThreads)
    ->Apply([](benchmark::internal::Benchmark* b) {
      const auto cores =
          static_cast<std::int64_t>(std::max(1u, std::thread::hardware_concurrency()));
      for (std::int64_t t = 1; t < cores; t *= 2) b->Arg(t);
      b->Arg(cores);
    })
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace briskal
