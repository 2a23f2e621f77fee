#include "tools/math/simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "core/par_sheet.h"
#include "core/spin_decision.h"
#include "tools/math/report.h"

namespace briskal {
namespace {

// Enumerates the normal stops first and the lucky ones second; the caller then asks for the return
// at the lucky share it measured.
ExactReturns ExactAt(std::int32_t bet) {
  const OutcomeTable outcomes(bet);
  return {Enumerate(MixedStops(NORMAL_THRESHOLD), outcomes).ReturnToPlayer(),
          Enumerate(MixedStops(LUCKY_THRESHOLD), outcomes).ReturnToPlayer()};
}

double LuckyShareOf(std::uint64_t seed, std::int64_t credits, std::uint64_t spins, int players) {
  const OutcomeTable outcomes(3);
  PlayerTally tally;
  for (int i = 0; i < players; ++i) {
    Player player(PlayerSeed(seed, static_cast<std::uint32_t>(i)), credits);
    player.Play(outcomes, spins, tally);
  }
  return static_cast<double>(tally.luckySpins) / static_cast<double>(tally.spins);
}

// One spin exactly as Game::StartSpin decides it, with the calls documented
// there and GetWin itself instead of the table; the balance after the bet is
// topped up with the hourly bonus as briskal-math's players are.
struct GameSpinPath {
  Random random;
  std::int64_t _credit;
  std::int64_t _spinCount = 0;
  std::int32_t _luckyTimer = 0;

  PlayedSpin Spin(std::int32_t _bet) {
    PlayedSpin spin;
    while (_credit < _bet) {
      _credit += TOP_UP_CREDITS;
      ++spin.topUps;
    }
    _credit -= _bet;
    spin.lucky = DecideLuckySpin(random, _spinCount, _credit, _bet, _luckyTimer);
    const StopPositions reel_index = ChooseStopPositions(random, StopThreshold(spin.lucky));
    const ReelWindow reel_item = WindowSymbols(REEL_STRIPS, reel_index);
    WinTypes win_type{};
    PaylineWins payline_win{};
    std::int32_t _win = 0;
    GetWin(reel_item, PAYLINE_ROWS, PAYLINES, _bet, win_type, payline_win, _win);
    _credit += _win;
    ++_spinCount;
    spin.stops = reel_index;
    spin.win = _win;
    spin.slot = static_cast<std::uint8_t>(WinTypeSlot(win_type[0]));
    return spin;
  }
};

void ExpectSameSpin(const PlayedSpin& a, const PlayedSpin& b, int spin) {
  EXPECT_EQ(a.stops, b.stops) << "spin " << spin;
  EXPECT_EQ(a.win, b.win) << "spin " << spin;
  EXPECT_EQ(a.slot, b.slot) << "spin " << spin;
  EXPECT_EQ(a.lucky, b.lucky) << "spin " << spin;
  EXPECT_EQ(a.topUps, b.topUps) << "spin " << spin;
}

// The block players of both generations, when this machine has AVX2.
std::vector<Generation> Generations() {
  if (Avx2Available()) return {Generation::kPlain, Generation::kAvx2};
  return {Generation::kPlain};
}

// The seed after which output `k` of the generator comes from the state 0,
// whose output 0 Lemire's method rejects at every range the rules draw from.
std::uint64_t SeedWithZeroOutput(int k) {
  // The inverse of the multiplier modulo 2^64, by Newton's iteration.
  std::uint64_t inverse = Random::kMultiplier;
  for (int i = 0; i < 6; ++i) inverse *= 2 - Random::kMultiplier * inverse;
  std::uint64_t state = 0;
  for (int i = 0; i < k; ++i) state = (state - Random::kIncrement) * inverse;
  // Seed leaves (kIncrement + seed) * kMultiplier + kIncrement.
  return (state - Random::kIncrement) * inverse - Random::kIncrement;
}

TEST(SimulationTest, SeedWithZeroOutputGivesZeroThere) {
  for (const int k : {0, 1, 7, 300}) {
    Random random(SeedWithZeroOutput(k));
    for (int i = 0; i < k; ++i) (void)random.Next32();
    EXPECT_EQ(random.Next32(), 0u) << k;
  }
}

// Every spin of several players, stops, win, type, lucky flag and top-ups, as
// the simulator plays them and as the game's own path does from the same seed:
// players who start broke, poor and rich, at every bet, each through many
// lucky streaks.
TEST(SimulationTest, PlayersPlayTheSpinsOfTheGamesOwnPathSpinForSpin) {
  struct Case {
    std::uint32_t player;
    std::int64_t credits;
    std::int32_t bet;
  };
  const Case cases[] = {{0, 0, 1}, {1, 300, 2}, {2, 300, 3}, {3, 1'000'000, 3}, {4, 2000, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "player " << c.player << " credits " << c.credits
                                      << " bet " << c.bet);
    const std::uint64_t seed = PlayerSeed(99, c.player);
    const OutcomeTable outcomes(c.bet);
    const OutcomeClasses table(outcomes);
    Player player(seed, c.credits);
    GameSpinPath game{Random(seed), c.credits};
    BlockPlayer plain(seed, c.credits, Generation::kPlain);
    BlockPlayer fastest(seed, c.credits, Generation::kAvx2);
    int lucky = 0, streaks = 0, topUps = 0;
    bool wasLucky = false;
    for (int spin = 0; spin < 20000; ++spin) {
      const PlayedSpin a = player.Spin(outcomes);
      const PlayedSpin b = game.Spin(c.bet);
      ASSERT_EQ(a.stops, b.stops) << "spin " << spin;
      ASSERT_EQ(a.win, b.win) << "spin " << spin;
      ASSERT_EQ(a.slot, b.slot) << "spin " << spin;
      ASSERT_EQ(a.lucky, b.lucky) << "spin " << spin;
      ASSERT_EQ(a.topUps, b.topUps) << "spin " << spin;
      ExpectSameSpin(plain.Spin(table), b, spin);
      ExpectSameSpin(fastest.Spin(table), b, spin);
      if (::testing::Test::HasFailure()) return;
      lucky += a.lucky ? 1 : 0;
      streaks += a.lucky && !wasLucky ? 1 : 0;
      topUps += static_cast<int>(a.topUps);
      wasLucky = a.lucky;
    }
    EXPECT_EQ(player.credit(), game._credit);
    EXPECT_EQ(player.spinCount(), game._spinCount);
    EXPECT_EQ(plain.credit(), game._credit);
    EXPECT_EQ(fastest.credit(), game._credit);
    EXPECT_EQ(fastest.spinCount(), game._spinCount);
    EXPECT_GE(streaks, 10);
    EXPECT_GT(lucky, 7 * streaks - 1);
    if (c.credits == 0) {
      EXPECT_GE(topUps, 1);
    }
  }
}

// An output that Lemire's method rejects, at each place of a spin's draws
// (the streak, each reel's three), around the end of the first block of
// outputs and past it: the block player draws that spin exactly as the game does.
TEST(SimulationTest, BlockPlayersDrawRejectedOutputsAsTheGameDoes) {
  const OutcomeClasses table(OutcomeTable(3));
  constexpr int END = static_cast<int>(DRAW_BLOCK);
  for (const Generation generation : Generations()) {
    for (int k = 0; k < 2 * END; k += k < 40 || (k >= END - 40 && k < END + 40) ? 1 : 97) {
      SCOPED_TRACE(::testing::Message() << "zero output " << k << " generation "
                                        << static_cast<int>(generation));
      const std::uint64_t seed = SeedWithZeroOutput(k);
      GameSpinPath game{Random(seed), 300};
      BlockPlayer player(seed, 300, generation);
      // A spin draws at least six outputs: these spins reach past output k.
      for (int spin = 0; spin < k / 6 + 20; ++spin) {
        ExpectSameSpin(player.Spin(table), game.Spin(3), spin);
      }
      EXPECT_EQ(player.credit(), game._credit);
      if (::testing::Test::HasFailure()) return;
    }
  }
}

// The stops worked out for every place are those the game's own rule draws
// from there, wherever no output it reads might be rejected.
TEST(SimulationTest, StopsWorkedOutAheadAreTheRulesFromEveryPlace) {
  if (!Avx2Available()) GTEST_SKIP() << "no AVX2 here";
  constexpr std::uint32_t PLACES = 1000;
  std::vector<std::uint32_t> outputs(PLACES + SPIN_STOPS_SLACK);
  Random random(17);
  for (std::uint32_t& x : outputs) x = random.Next32();
  SpinStopsAhead ahead{};
  SpinStopsAtEveryOutput(outputs.data(), PLACES, ahead.index.data(), ahead.draws.data());
  struct Reader {
    const std::uint32_t* next;
    int draws = 0;
    std::int32_t R(std::int32_t a, std::int32_t b) {
      ++draws;
      return Random::Bounded(a, b, [this] { return *next++; });
    }
  };
  int checked = 0;
  for (std::uint32_t place = 0; place < PLACES; ++place) {
    if (std::any_of(outputs.begin() + place, outputs.begin() + place + REEL_DRAWS_AT_MOST,
                    MightReject)) {
      continue;
    }
    Reader reader{outputs.data() + place};
    const StopPositions stops = ChooseStopPositions(reader, NORMAL_THRESHOLD);
    ASSERT_EQ(ahead.index[place], OutcomeTable::Index(stops)) << place;
    ASSERT_EQ(ahead.draws[place], reader.draws) << place;
    ++checked;
  }
  EXPECT_GT(checked, 990);
}

// The block player reads each draw from one output when none it may read
// might be rejected, by a test that holds only at ranges dividing
// CHECKED_RANGES: every range the rules draw from, whatever the balance,
// the spin count and the streak, is one of them.
TEST(SimulationTest, EveryRangeTheRulesDrawFromIsChecked) {
  struct Recording {
    Random random{5};
    std::set<std::int32_t> ranges;
    std::int32_t R(std::int32_t a, std::int32_t b) {
      ranges.insert(b - a);
      return random.R(a, b);
    }
  } source;
  for (std::int64_t balance = 0; balance < 6000; balance += 7) {
    for (const std::int64_t spinCount : {0, 1, 30, 49, 50, 5000}) {
      for (std::int32_t timer = 0; timer < 2; ++timer) {
        std::int32_t luckyTimer = timer;
        const bool lucky = DecideLuckySpin(source, spinCount, balance, 3, luckyTimer);
        (void)ChooseStopPositions(source, StopThreshold(lucky));
      }
    }
  }
  EXPECT_GE(source.ranges.size(), 5u);
  for (const std::int32_t range : source.ranges) {
    EXPECT_EQ(CHECKED_RANGES % static_cast<std::uint32_t>(range), 0u) << range;
  }
}

// The folded table gives every combination's win and type at every bet, and
// its classes that pay nothing come first.
TEST(SimulationTest, OutcomeClassesKeepEveryCombinationsWinAndType) {
  for (const std::int32_t bet : {1, 2, 3}) {
    const OutcomeTable outcomes(bet);
    const OutcomeClasses table(outcomes);
    EXPECT_EQ(table.bet(), bet);
    EXPECT_LE(table.size(), 256u);
    EXPECT_GE(table.losing(), 1u);
    for (std::uint32_t cls = 0; cls < table.size(); ++cls) {
      EXPECT_EQ(table.Outcome(cls).win == 0, cls < table.losing()) << cls;
    }
    for (std::int32_t a = 0; a < REEL_LENGTH; ++a) {
      for (std::int32_t b = 0; b < REEL_LENGTH; ++b) {
        for (std::int32_t c = 0; c < REEL_LENGTH; ++c) {
          const StopPositions stops{a, b, c};
          const LineOutcome& folded = table.Outcome(table.ClassAt(stops));
          ASSERT_EQ(folded.win, outcomes.At(stops).win) << a << " " << b << " " << c;
          ASSERT_EQ(folded.slot, outcomes.At(stops).slot) << a << " " << b << " " << c;
        }
      }
    }
  }
}

// Play with a tally, in two calls, adds exactly the spins Spin plays.
template <typename P, typename Table>
void ExpectPlayTalliesTheSpinsOneByOne(P played, P stepped, const Table& table) {
  PlayerTally tally;
  played.Play(table, 12345, tally);
  played.Play(table, 30000 - 12345, tally);

  PlayerTally expected;
  std::uint64_t run = 0;
  for (int spin = 0; spin < 30000; ++spin) {
    const PlayedSpin s = stepped.Spin(table);
    ++expected.spins;
    expected.hits += s.win > 0 ? 1 : 0;
    expected.luckySpins += s.lucky ? 1 : 0;
    expected.topUps += s.topUps;
    run = s.win > 0 ? 0 : run + 1;
    expected.longestLosingRun = std::max(expected.longestLosingRun, run);
    expected.totalWin += static_cast<std::uint64_t>(s.win);
    expected.totalWinSquared += static_cast<UInt128>(s.win) * static_cast<UInt128>(s.win);
    ++expected.typeCounts[s.slot];
  }
  EXPECT_EQ(tally.spins, expected.spins);
  EXPECT_EQ(tally.hits, expected.hits);
  EXPECT_EQ(tally.luckySpins, expected.luckySpins);
  EXPECT_EQ(tally.topUps, expected.topUps);
  EXPECT_EQ(tally.longestLosingRun, expected.longestLosingRun);
  EXPECT_EQ(tally.losingRun, run);
  EXPECT_EQ(tally.totalWin, expected.totalWin);
  EXPECT_TRUE(tally.totalWinSquared == expected.totalWinSquared);
  EXPECT_EQ(tally.typeCounts, expected.typeCounts);
  EXPECT_EQ(played.credit(), stepped.credit());
  EXPECT_GE(expected.topUps, 1u);
}

TEST(SimulationTest, PlayTalliesTheSpinsOneByOne) {
  const OutcomeTable outcomes(3);
  ExpectPlayTalliesTheSpinsOneByOne(Player(PlayerSeed(4, 0), 0), Player(PlayerSeed(4, 0), 0),
                                    outcomes);
  const OutcomeClasses table(outcomes);
  for (const Generation generation : Generations()) {
    ExpectPlayTalliesTheSpinsOneByOne(BlockPlayer(PlayerSeed(4, 0), 0, generation),
                                      BlockPlayer(PlayerSeed(4, 0), 0, generation), table);
  }
}

// Both ways of drawing a block give the generator's own outputs, leave it
// where as many steps would, and flag a block exactly when one output of it
// MightReject.
TEST(SimulationTest, BlocksHoldTheGeneratorsOutputsInBothGenerations) {
  for (const Generation generation : Generations()) {
    bool flagged = false;
    for (const std::uint64_t seed : {std::uint64_t{1}, std::uint64_t{99}, SeedWithZeroOutput(100)}) {
      Random blocks(seed);
      Random steps(seed);
      for (int block = 0; block < 1000; ++block) {
        std::array<std::uint32_t, DRAW_BLOCK> out{};
        const bool suspect = DrawBlock(generation, blocks, out.data());
        bool expected = false;
        for (const std::uint32_t x : out) {
          ASSERT_EQ(x, steps.Next32()) << "seed " << seed << " block " << block;
          expected |= MightReject(x);
        }
        ASSERT_EQ(suspect, expected) << "seed " << seed << " block " << block;
        flagged |= suspect;
        ASSERT_EQ(blocks.state(), steps.state());
      }
    }
    EXPECT_TRUE(flagged);
  }
}

TEST(SimulationTest, SameSeedAndThreadsGiveTheSameRunInAnyChunking) {
  const SimulationSettings settings{100001, 7, 3, 2, 300};
  const SimulationResult a = Simulate(settings);
  const SimulationResult b = Simulate(settings, [](std::uint64_t, std::uint64_t) {});
  EXPECT_EQ(a.tally.spins, 100001u);
  EXPECT_EQ(a.tally.totalWin, b.tally.totalWin);
  EXPECT_TRUE(a.tally.totalWinSquared == b.tally.totalWinSquared);
  EXPECT_EQ(a.tally.typeCounts, b.tally.typeCounts);
  EXPECT_EQ(a.tally.longestLosingRun, b.tally.longestLosingRun);

  // Thread 0 plays the first and largest share as its own player.
  const OutcomeTable outcomes(2);
  Player alone(PlayerSeed(7, 0), 300);
  PlayerTally first;
  alone.Play(outcomes, 33334, first);
  const SimulationResult one = Simulate({33334, 7, 1, 2, 300});
  EXPECT_EQ(one.tally.totalWin, first.totalWin);
  EXPECT_EQ(one.tally.luckySpins, first.luckySpins);
}

TEST(SimulationTest, ReturnAgreesWithTheExactNormalAndLuckyReturnsAtTheLuckyShare) {
  for (const std::int32_t bet : {1, 3}) {
    const SimulationResult r = Simulate({300000, 2024, 4, bet, 300});
    // Uses the lucky share this run really had, so chance variation in the number of lucky spins
    // does not count as an error in the return.
    const double expected = ExactAt(bet).At(r.LuckyShare());
    SCOPED_TRACE(::testing::Message()
                 << "bet " << bet << " return " << r.ReturnToPlayer() << " expected " << expected);
    EXPECT_GT(r.ReturnHalfWidth(), 0);
    EXPECT_LE(std::abs(r.ReturnToPlayer() - expected), r.ReturnHalfWidth());
    // Losing spins need a type too, or the counts would not add up to the number of spins.
    std::uint64_t typed = 0;
    for (const std::uint64_t n : r.tally.typeCounts) typed += n;
    EXPECT_EQ(typed, r.tally.spins);
  }
}

TEST(SimulationTest, RichPlayersStartStreaksAtPointThreePercentNewAndBrokeOnesFarMoreOften) {
  // A rich player starts a streak of 7 to 11 spins (9 on average) on 0.3 % of the
  // spins outside a streak: lucky on 9p / (1 + 8p) of all spins.
  const double p = 0.003;
  // At bet 3, 300000 spins cost at most 900000 credits, so this player stays rich throughout.
  const double rich = LuckyShareOf(5, 1'000'000'000, 300000, 1);
  // Each streak of 9 goes with (1 - p) / p ordinary spins on average, which gives the formula. For
  // p = 0.003 that is 0.027 / 1.024, about 0.0264, with a tolerance of about 0.004.
  EXPECT_NEAR(rich, 9 * p / (1 + 8 * p), 0.15 * 9 * p);

  // Many short games keep the players new: 2000 players with 40 spins each give 80000 spins.
  const double newcomer = LuckyShareOf(6, 300, 40, 2000);
  const double broke = LuckyShareOf(7, 20, 40, 2000);
  EXPECT_GT(newcomer, 10 * rich);
  EXPECT_GT(broke, 10 * rich);
}

}  // namespace
}  // namespace briskal
