#include "tools/math/simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/par_sheet.h"
#include "core/spin_decision.h"
#include "tools/math/report.h"

namespace briskal {
namespace {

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
    Player player(seed, c.credits);
    GameSpinPath game{Random(seed), c.credits};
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
      lucky += a.lucky ? 1 : 0;
      streaks += a.lucky && !wasLucky ? 1 : 0;
      topUps += static_cast<int>(a.topUps);
      wasLucky = a.lucky;
    }
    EXPECT_EQ(player.credit(), game._credit);
    EXPECT_EQ(player.spinCount(), game._spinCount);
    EXPECT_GE(streaks, 10);
    EXPECT_GT(lucky, 7 * streaks - 1);
    if (c.credits == 0) {
      EXPECT_GE(topUps, 1);
    }
  }
}

// Play with a tally adds exactly the spins Spin plays.
TEST(SimulationTest, PlayTalliesTheSpinsOneByOne) {
  const OutcomeTable outcomes(3);
  Player played(PlayerSeed(4, 0), 0);
  PlayerTally tally;
  played.Play(outcomes, 30000, tally);

  Player stepped(PlayerSeed(4, 0), 0);
  PlayerTally expected;
  std::uint64_t run = 0;
  for (int spin = 0; spin < 30000; ++spin) {
    const PlayedSpin s = stepped.Spin(outcomes);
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
    const double expected = ExactAt(bet).At(r.LuckyShare());
    SCOPED_TRACE(::testing::Message()
                 << "bet " << bet << " return " << r.ReturnToPlayer() << " expected " << expected);
    EXPECT_GT(r.ReturnHalfWidth(), 0);
    EXPECT_LE(std::abs(r.ReturnToPlayer() - expected), r.ReturnHalfWidth());
    std::uint64_t typed = 0;
    for (const std::uint64_t n : r.tally.typeCounts) typed += n;
    EXPECT_EQ(typed, r.tally.spins);
  }
}

TEST(SimulationTest, RichPlayersStartStreaksAtPointThreePercentNewAndBrokeOnesFarMoreOften) {
  // A rich player starts a streak of 7 to 11 spins (9 on average) on 0.3 % of the
  // spins outside a streak: lucky on 9p / (1 + 8p) of all spins.
  const double p = 0.003;
  const double rich = LuckyShareOf(5, 1'000'000'000, 300000, 1);
  EXPECT_NEAR(rich, 9 * p / (1 + 8 * p), 0.15 * 9 * p);

  const double newcomer = LuckyShareOf(6, 300, 40, 2000);
  const double broke = LuckyShareOf(7, 20, 40, 2000);
  EXPECT_GT(newcomer, 10 * rich);
  EXPECT_GT(broke, 10 * rich);
}

}  // namespace
}  // namespace briskal
