#include "tools/math/simulation.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <thread>
#include <type_traits>
#include <vector>

namespace briskal {
namespace {

// One atomic store per 65,536 spins keeps the cost of progress reporting out of the spin loop.
constexpr std::uint64_t PROGRESS_CHUNK = 1 << 16;

// Scrambles the bits so that neighbouring seeds give unrelated values. The unsigned arithmetic is
// meant to wrap.
std::uint64_t SplitMix64(std::uint64_t x) noexcept {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

// The alignment keeps workers on separate cache lines of 64 bytes, so threads do not slow each
// other by writing side by side.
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
  // The longest run is a maximum, not a sum, since losing runs of different players do not join
  // up.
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

OutcomeClasses::OutcomeClasses(const OutcomeTable& outcomes)
    : bet_(outcomes.bet()), classes_(STOP_COMBINATIONS) {
  // Every pair of win and type, in order of win: the ones that pay nothing first.
  std::vector<std::pair<std::int32_t, std::uint8_t>> pairs;
  for (std::size_t index = 0; index < STOP_COMBINATIONS; ++index) {
    const LineOutcome& o = outcomes.At(OutcomeTable::StopsAt(index));
    pairs.emplace_back(o.win, o.slot);
  }
  std::vector<std::pair<std::int32_t, std::uint8_t>> distinct = pairs;
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  // A class is a byte: the machine has a few dozen pairs.
  if (distinct.size() > 256) std::abort();
  for (std::size_t index = 0; index < STOP_COMBINATIONS; ++index) {
    classes_[index] = static_cast<std::uint8_t>(
        std::lower_bound(distinct.begin(), distinct.end(), pairs[index]) - distinct.begin());
  }
  for (const auto& [win, slot] : distinct) {
    outcomes_.push_back({win, slot});
    losing_ += win == 0 ? 1 : 0;
  }
}

void OutcomeClasses::AddCounts(const std::uint64_t* counts, PlayerTally& tally) const noexcept {
  for (std::size_t cls = 0; cls < outcomes_.size(); ++cls) {
    const std::uint64_t n = counts[cls];
    const auto win = static_cast<std::uint64_t>(outcomes_[cls].win);
    tally.spins += n;
    tally.hits += win > 0 ? n : 0;
    tally.totalWin += n * win;
    tally.totalWinSquared += static_cast<UInt128>(n) * (win * win);
    tally.typeCounts[outcomes_[cls].slot] += n;
  }
}

BlockPlayer::BlockPlayer(std::uint64_t seed, std::int64_t credits, Generation generation) noexcept
    : random_(seed),
      generation_(generation == Generation::kAvx2 && !Avx2Available() ? Generation::kPlain
                                                                      : generation),
      stopsAhead_(generation_ == Generation::kAvx2),
      cursor_{SpinState(credits), 0, 0} {}

PlayedSpin BlockPlayer::Spin(const OutcomeClasses& table) noexcept {
  const IndexedDecision decision =
      stopsAhead_ ? Decide<true>(cursor_, table.bet()) : Decide<false>(cursor_, table.bet());
  const LineOutcome& outcome = table.Outcome(table.classes()[decision.index]);
  cursor_.state.Pay(outcome.win);
  return {OutcomeTable::StopsAt(decision.index), outcome.win, outcome.slot, decision.lucky,
          decision.topUps};
}

void BlockPlayer::Play(const OutcomeClasses& table, std::uint64_t spins,
                       PlayerTally& tally) noexcept {
  Counts counts;
  counts.run = tally.losingRun;
  counts.longest = tally.longestLosingRun;
  const SpinState before = cursor_.state;
  if (stopsAhead_) {
    PlayCounting<true>(table, spins, counts);
  } else {
    PlayCounting<false>(table, spins, counts);
  }
  table.AddCounts(counts.byClass.data(), tally);
  tally.luckySpins += cursor_.state.luckySpins() - before.luckySpins();
  tally.topUps += cursor_.state.topUps() - before.topUps();
  tally.losingRun = counts.run;
  tally.longestLosingRun = counts.longest;
}

template <bool STOPS_AHEAD>
void BlockPlayer::PlayCounting(const OutcomeClasses& table, std::uint64_t spins,
                               Counts& counts) noexcept {
  // Locals: the compiler then knows no write of a count or of the player
  // changes the table, and finds the counts and wins beside each other on the stack.
  const std::int32_t bet = table.bet();
  const std::uint8_t* const classes = table.classes();
  std::array<std::int32_t, 256> wins{};
  for (std::size_t cls = 0; cls < table.size(); ++cls) wins[cls] = table.Outcome(static_cast<std::uint32_t>(cls)).win;
  std::array<std::uint64_t, 256> byClass = counts.byClass;
  Cursor cursor = cursor_;
  std::uint64_t run = counts.run;
  std::uint64_t longest = counts.longest;
  const auto pay = [&](std::uint32_t index) {
    const std::uint32_t cls = classes[index];
    ++byClass[cls];
    const std::int32_t win = wins[cls];
    cursor.state.Pay(win);
    run = (run + 1) & (0 - static_cast<std::uint64_t>(win == 0));
    longest = std::max(longest, run);
  };
  // The spins that read only outputs drawn ahead, none of which might be
  // rejected, in a loop that calls nothing: its values stay in registers.
  const auto fast = [&](auto seasoned) {
    for (; spins > 0 && cursor.pos + MOST_READS <= cursor.limit; --spins) {
      if constexpr (seasoned) {
        // Told so, the compiler drops the streak rule's tests of the count.
        const std::int64_t count = cursor.state.spinCount();
        if (count < NEW_PLAYER_SPINS || count > std::numeric_limits<std::int32_t>::max()) {
          __builtin_unreachable();
        }
      }
      pay(DecideFast<STOPS_AHEAD>(cursor, bet).index);
    }
  };
  while (spins > 0) {
    // A player past the first spins whose count stays below where it reads as 0.
    const std::int64_t count = cursor.state.spinCount();
    if (count >= NEW_PLAYER_SPINS &&
        static_cast<std::uint64_t>(count) + spins <=
            static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
      fast(std::true_type{});
    } else {
      fast(std::false_type{});
    }
    if (spins == 0) break;
    pay(Decide<STOPS_AHEAD>(cursor, bet).index);
    --spins;
  }
  cursor_ = cursor;
  counts.byClass = byClass;
  counts.run = run;
  counts.longest = longest;
}

BlockPlayer::IndexedDecision BlockPlayer::DecideSlowly(std::int32_t bet) noexcept {
  if (end_ - cursor_.pos < MOST_READS) Refill();
  if (cursor_.pos + MOST_READS <= cursor_.limit) {
    return stopsAhead_ ? DecideFast<true>(cursor_, bet) : DecideFast<false>(cursor_, bet);
  }
  ExactReader reader{*this};
  const SpinDecision decision = cursor_.state.Decide(reader, bet);
  FindSuspect();
  return {static_cast<std::uint32_t>(OutcomeTable::Index(decision.stops)), decision.lucky,
          decision.topUps};
}

std::uint32_t BlockPlayer::NextOutput() noexcept {
  if (cursor_.pos == end_) Refill();
  return draws_[cursor_.pos++];
}

void BlockPlayer::Refill() noexcept {
  const std::uint32_t kept = end_ - cursor_.pos;
  const bool keptSuspect = suspect_ < end_;
  std::copy(draws_.begin() + cursor_.pos, draws_.begin() + end_, draws_.begin());
  const bool drawnSuspect = DrawBlock(generation_, random_, draws_.data() + kept);
  cursor_.pos = 0;
  end_ = kept + static_cast<std::uint32_t>(DRAW_BLOCK);
#if defined(__x86_64__)
  if (stopsAhead_) SpinStopsAtEveryOutput(draws_.data(), end_, ahead_.index.data(), ahead_.draws.data());
#endif
  suspect_ = NO_SUSPECT;
  cursor_.limit = end_;
  if (keptSuspect || drawnSuspect) FindSuspect();
}

void BlockPlayer::FindSuspect() noexcept {
  suspect_ = NO_SUSPECT;
  for (std::uint32_t i = cursor_.pos; i < end_; ++i) {
    if (MightReject(draws_[i])) {
      suspect_ = i;
      break;
    }
  }
  cursor_.limit = std::min(end_, suspect_);
}

// The + 1 keeps player 0 from multiplying to zero. The odd factor and the reversible mixing give
// each index a different seed.
std::uint64_t PlayerSeed(std::uint64_t seed, std::uint32_t index) noexcept {
  return SplitMix64(SplitMix64(seed) ^ (0xd1b54a32d192ed03ULL * (std::uint64_t{index} + 1)));
}

double SimulationResult::ReturnToPlayer() const noexcept {
  if (tally.spins == 0) return 0;
  return static_cast<double>(tally.totalWin) /
         (static_cast<double>(tally.spins) * static_cast<double>(settings.bet));
}

// Wins of 0 and 4 have mean 2 and mean square 8, so the deviation is the root of 8 - 4, which is
// 2. The max stops rounding from passing a negative number to sqrt.
double SimulationResult::WinStandardDeviation() const noexcept {
  if (tally.spins == 0) return 0;
  const auto n = static_cast<long double>(tally.spins);
  const long double mean = static_cast<long double>(tally.totalWin) / n;
  const long double meanSquare = static_cast<long double>(tally.totalWinSquared) / n;
  return static_cast<double>(std::sqrt(std::max(0.0L, meanSquare - mean * mean)));
}

// Half of a 95 % interval under the normal approximation. Dividing by the bet turns credits into
// return: deviation 10 over 10,000 spins gives 0.196 at bet 1.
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
  const OutcomeClasses table(OutcomeTable(settings.bet));
  const std::uint32_t threads = std::max<std::uint32_t>(settings.threads, 1);
  std::vector<std::unique_ptr<Worker>> workers;
  for (std::uint32_t t = 0; t < threads; ++t) workers.push_back(std::make_unique<Worker>());

  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> pool;
  for (std::uint32_t t = 0; t < threads; ++t) {
    const std::uint64_t share = settings.spins / threads + (t < settings.spins % threads ? 1 : 0);
    pool.emplace_back([&table, &settings, share, t, worker = workers[t].get()] {
      BlockPlayer player(PlayerSeed(settings.seed, t), settings.credits);
      for (std::uint64_t done = 0; done < share;) {
        const std::uint64_t chunk = std::min(PROGRESS_CHUNK, share - done);
        player.Play(table, chunk, worker->tally);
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
