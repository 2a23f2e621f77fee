#include "tools/math/simulation.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace briskal {
namespace {

constexpr std::uint64_t PROGRESS_CHUNK = 1 << 16;

std::uint64_t SplitMix64(std::uint64_t x) noexcept {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

struct alignas(64) Worker {
  std::atomic<std::uint64_t> done{0};
  PlayerTally tally;
};

}  // namespace

void PlayerTally::Merge(const PlayerTally& other) noexcept {
  spins += other.spins;
  hits += other.hits;
  luckySpins += other.luckySpins;
  topUps += other.topUps;
  longestLosingRun = std::max(longestLosingRun, other.longestLosingRun);
  totalWin += other.totalWin;
  totalWinSquared += other.totalWinSquared;
  for (std::size_t i = 0; i < typeCounts.size(); ++i) typeCounts[i] += other.typeCounts[i];
}

void Player::Play(const OutcomeTable& outcomes, std::uint64_t spins, PlayerTally& tally) noexcept {
  // A local tally: the compiler then knows no tally write changes the player
  // and keeps the player's state in registers.
  PlayerTally local = tally;
  for (std::uint64_t i = 0; i < spins; ++i) local.Add(Spin(outcomes));
  tally = local;
}

std::uint64_t PlayerSeed(std::uint64_t seed, std::uint32_t index) noexcept {
  return SplitMix64(SplitMix64(seed) ^ (0xd1b54a32d192ed03ULL * (std::uint64_t{index} + 1)));
}

double SimulationResult::ReturnToPlayer() const noexcept {
  if (tally.spins == 0) return 0;
  return static_cast<double>(tally.totalWin) /
         (static_cast<double>(tally.spins) * static_cast<double>(settings.bet));
}

double SimulationResult::WinStandardDeviation() const noexcept {
  if (tally.spins == 0) return 0;
  const auto n = static_cast<long double>(tally.spins);
  const long double mean = static_cast<long double>(tally.totalWin) / n;
  const long double meanSquare = static_cast<long double>(tally.totalWinSquared) / n;
  return static_cast<double>(std::sqrt(std::max(0.0L, meanSquare - mean * mean)));
}

double SimulationResult::ReturnHalfWidth() const noexcept {
  if (tally.spins == 0) return 0;
  return 1.959963984540054 * WinStandardDeviation() /
         (std::sqrt(static_cast<double>(tally.spins)) * settings.bet);
}

double SimulationResult::HitFrequency() const noexcept {
  return tally.spins == 0 ? 0 : static_cast<double>(tally.hits) / static_cast<double>(tally.spins);
}

double SimulationResult::LuckyShare() const noexcept {
  return tally.spins == 0
             ? 0
             : static_cast<double>(tally.luckySpins) / static_cast<double>(tally.spins);
}

double SimulationResult::TypeShare(std::size_t slot) const noexcept {
  return tally.spins == 0
             ? 0
             : static_cast<double>(tally.typeCounts[slot]) / static_cast<double>(tally.spins);
}

double SimulationResult::SpinsPerSecond() const noexcept {
  return seconds > 0 ? static_cast<double>(tally.spins) / seconds : 0;
}

SimulationResult Simulate(const SimulationSettings& settings, const SimulationProgress& progress) {
  const OutcomeTable outcomes(settings.bet);
  const std::uint32_t threads = std::max<std::uint32_t>(settings.threads, 1);
  std::vector<std::unique_ptr<Worker>> workers;
  for (std::uint32_t t = 0; t < threads; ++t) workers.push_back(std::make_unique<Worker>());

  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> pool;
  for (std::uint32_t t = 0; t < threads; ++t) {
    const std::uint64_t share = settings.spins / threads + (t < settings.spins % threads ? 1 : 0);
    pool.emplace_back([&outcomes, &settings, share, t, worker = workers[t].get()] {
      Player player(PlayerSeed(settings.seed, t), settings.credits);
      for (std::uint64_t done = 0; done < share;) {
        const std::uint64_t chunk = std::min(PROGRESS_CHUNK, share - done);
        player.Play(outcomes, chunk, worker->tally);
        done += chunk;
        worker->done.store(done, std::memory_order_relaxed);
      }
    });
  }
  if (progress) {
    for (;;) {
      std::uint64_t done = 0;
      for (const auto& w : workers) done += w->done.load(std::memory_order_relaxed);
      progress(done, settings.spins);
      if (done >= settings.spins) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  for (std::thread& thread : pool) thread.join();

  SimulationResult result;
  result.settings = settings;
  result.settings.threads = threads;
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (const auto& w : workers) result.tally.Merge(w->tally);
  return result;
}

}  // namespace briskal
