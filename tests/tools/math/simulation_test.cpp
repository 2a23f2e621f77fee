/*
 * Holds the simulator against independent references: a spin loop written out by hand, repeated
 * runs with the same settings, and returns computed by enumerating the reel stops. The seeds are
 * fixed, so the statistical checks see the same draws on each run. The loop comparison demands
 * equality, while the return and streak checks allow a tolerance.
 */
#include "tools/math/simulation.h"

#include <gtest/gtest.h>

#include <cmath>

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

// Pools all players into one tally, so the share is taken over players times spins. Each player
// has a seed of its own and starts afresh with the given credits.
double LuckyShareOf(std::uint64_t seed, std::int64_t credits, std::uint64_t spins, int players) {
  const OutcomeTable outcomes(3);
  PlayerTally tally;
  for (int i = 0; i < players; ++i) {
    Player player(PlayerSeed(seed, static_cast<std::uint32_t>(i)), credits, outcomes);
    player.Play(spins, tally);
  }
  return static_cast<double>(tally.luckySpins) / static_cast<double>(tally.spins);
}

// The player spins exactly as the controller does, draw for draw: the calls
// documented for Game::StartSpin, with GetWin itself instead of the table.
TEST(SimulationTest, PlayerFollowsTheGamesOwnSpinPathDrawForDraw) {
  for (const std::int32_t bet : {1, 3}) {
    const std::uint64_t seed = PlayerSeed(99, 0);
    const OutcomeTable outcomes(bet);
    Player player(seed, 0, outcomes);
    PlayerTally tally;
    player.Play(20000, tally);

    Random random(seed);
    std::int64_t _credit = 0, _spinCount = 0;
    std::int32_t _luckyTimer = 0;
    std::uint64_t won = 0, lucky = 0, topUps = 0, hits = 0;
    for (int spin = 0; spin < 20000; ++spin) {
      // The top-up comes before the bet is taken: a player with 0 credits and a bet of 3 is topped
      // up first and then pays.
      if (_credit < bet) {
        _credit += TOP_UP_CREDITS;
        ++topUps;
      }
      _credit -= bet;
      // The lucky decision must draw before the stops, since both use one generator and a swap
      // would shift the later draws. It sees the credit after the bet but the spin count before
      // this spin.
      const bool isLucky = DecideLuckySpin(random, _spinCount, _credit, bet, _luckyTimer);
      const StopPositions reel_index = ChooseStopPositions(random, StopThreshold(isLucky));
      const ReelWindow reel_item = WindowSymbols(REEL_STRIPS, reel_index);
      WinTypes win_type{};
      PaylineWins payline_win{};
      std::int32_t _win = 0;
      GetWin(reel_item, PAYLINE_ROWS, PAYLINES, bet, win_type, payline_win, _win);
      _credit += _win;
      ++_spinCount;
      won += static_cast<std::uint64_t>(_win);
      lucky += isLucky ? 1 : 0;
      hits += _win > 0 ? 1 : 0;
    }
    EXPECT_EQ(player.credit(), _credit);
    EXPECT_EQ(player.spinCount(), _spinCount);
    EXPECT_EQ(tally.totalWin, won);
    EXPECT_EQ(tally.luckySpins, lucky);
    EXPECT_EQ(tally.hits, hits);
    EXPECT_EQ(tally.topUps, topUps);
    EXPECT_GE(topUps, 1u);  // started broke
  }
}

TEST(SimulationTest, SameSeedAndThreadsGiveTheSameRunInAnyChunking) {
  // In order: spins, seed, threads, bet, credits. Three threads with 33333 spins each would leave
  // 2 over, so the total also shows that the remainder is played.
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
  Player alone(PlayerSeed(7, 0), 300, outcomes);
  PlayerTally first;
  alone.Play(33334, first);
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
