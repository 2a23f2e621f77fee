#pragma once

// How long the reels run once a spin's outcome is fixed: the loop that sounds
// under them and the cells each reel passes before it brakes, drawn from the
// shared generator after the stop positions. The game and the tests that
// replay a spin draw through these, so both draw alike and in one order:
//   the loop (only with sound on), ChooseReelLoop;
//   the left reel, FirstBrakeCells;
//   the middle reel, NextBrakeCells(random, false);
//   the right reel, NextBrakeCells(random, Suspense(reel_item, paylines[0])).

#include <cstddef>
#include <cstdint>

#include "core/pay_rules.h"
#include "core/spin_decision.h"

namespace briskal {

// The reel sounds "reel_0" to "reel_3"; one is drawn for each spin.
inline constexpr std::int32_t REEL_LOOP_COUNT = 4;

// The left reel brakes after R(FIRST_BRAKE_MIN, FIRST_BRAKE_END) cells.
inline constexpr std::int32_t FIRST_BRAKE_MIN = 20;
inline constexpr std::int32_t FIRST_BRAKE_END = 30;
// Each further reel brakes R(NEXT_BRAKE_MIN, NEXT_BRAKE_END) cells after the
// one before it, and R(SUSPENSE_MIN, SUSPENSE_END) more under suspense.
inline constexpr std::int32_t NEXT_BRAKE_MIN = 5;
inline constexpr std::int32_t NEXT_BRAKE_END = 8;
inline constexpr std::int32_t SUSPENSE_MIN = 20;
inline constexpr std::int32_t SUSPENSE_END = 30;

// A pair, or the x3 wild, on the first two reels of a line promises a win:
// the right reel keeps the player waiting. A blank on either spoils it.
[[nodiscard]] constexpr bool Suspense(std::int32_t left, std::int32_t middle) noexcept {
  return left >= 1 && middle >= 1 &&
         (middle == SYMBOL_WILD_X3 || left == SYMBOL_WILD_X3 || left == middle);
}

// The same for the symbols of the window on that line.
[[nodiscard]] constexpr bool Suspense(const ReelWindow& window, const Payline& line) noexcept {
  return Suspense(window[0][static_cast<std::size_t>(line[0])],
                  window[1][static_cast<std::size_t>(line[1])]);
}

// Which of the REEL_LOOP_COUNT loops sounds under this spin.
template <UniformSource G>
[[nodiscard]] std::int32_t ChooseReelLoop(G& random) noexcept(DRAWS_NOEXCEPT<G>) {
  return random.R(0, REEL_LOOP_COUNT);
}

// Cells the left reel passes before it brakes.
template <UniformSource G>
[[nodiscard]] std::int32_t FirstBrakeCells(G& random) noexcept(DRAWS_NOEXCEPT<G>) {
  return random.R(FIRST_BRAKE_MIN, FIRST_BRAKE_END);
}

// Cells a further reel passes after the one before it has reached its stop;
// the suspense draw comes second and only under suspense.
template <UniformSource G>
[[nodiscard]] std::int32_t NextBrakeCells(G& random, bool suspense) noexcept(DRAWS_NOEXCEPT<G>) {
  std::int32_t cells = random.R(NEXT_BRAKE_MIN, NEXT_BRAKE_END);
  if (suspense) cells += random.R(SUSPENSE_MIN, SUSPENSE_END);
  return cells;
}

}  // namespace briskal
