/*
 * Tries seeds upward from 1, replaying for each the lucky draw, the reel stops and the payline
 * wins on one generator, until the caller's predicate accepts a spin.
 */
#include "tests/support/first_spin.h"

#include "core/spin_decision.h"
#include "engine/random.h"

namespace briskal::testing {

std::optional<FirstSpin> FirstSpinWhere(const std::function<bool(const FirstSpin&)>& wanted) {
  constexpr std::int32_t kBet = 3;
  // The bet is already taken when the spin is decided: 300 - 3 = 297.
  constexpr std::int64_t kBalance = 300 - kBet;
  for (std::uint64_t seed = 1; seed < 2'000'000; ++seed) {
    Random random(seed);
    std::int32_t streak = 0;
    const bool lucky = DecideLuckySpin(random, 0, kBalance, kBet, streak);
    FirstSpin spin{
        seed, WindowSymbols(REEL_STRIPS, ChooseStopPositions(random, StopThreshold(lucky))), 0};
    WinTypes types{};
    PaylineWins marks{};
    GetWin(spin.window, PAYLINE_ROWS, PAYLINES, kBet, types, marks, spin.win);
    if (wanted(spin)) return spin;
  }
  return std::nullopt;
}

}  // namespace briskal::testing
