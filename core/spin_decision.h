#pragma once

// The outcome of a spin is decided the moment it starts: whether it is lucky,
// where each reel stops, and what the window then shows. Every draw happens in
// a fixed order, and a test whose condition fails draws nothing, so a seeded
// generator gives the same spins in the game, in briskal-math and in the tests.
//
// In Game::StartSpin, once the bet is taken and `_spinCount` read:
//   const bool lucky = DecideLuckySpin(random, _spinCount, _credit, _bet, _luckyTimer);
//   reel_index = ChooseStopPositions(random, StopThreshold(lucky));
//   reel_item = WindowSymbols(reel, reel_index);
//   GetWin(reel_item, paylines, PAYLINES, _bet, win_type, payline_win, _win);
// where `random` is the shared briskal::Random.

#include <array>
#include <concepts>
#include <cstdint>
#include <utility>

#include "core/pay_rules.h"

namespace briskal {

using StopPositions = std::array<std::int32_t, REEL_COUNT>;  // Game::reel_index

// Percent chance per reel of a stop anywhere on the strip; otherwise the stop
// keeps the x3 wild out of the window.
inline constexpr std::int32_t LUCKY_THRESHOLD = 65;
inline constexpr std::int32_t NORMAL_THRESHOLD = 35;

// A full-range stop is rounded down to an even position when R(0, 100) is at
// most this (25 %).
inline constexpr std::int32_t EVEN_ROUNDING_LIMIT = 24;

// The narrow range R(NARROW_FIRST, NARROW_END): positions 2 to 28.
inline constexpr std::int32_t NARROW_FIRST = 2;
inline constexpr std::int32_t NARROW_END = REEL_LENGTH - 1;

// A player's first spins, in which a streak starts more often.
inline constexpr std::int64_t NEW_PLAYER_SPINS = 50;

// A new streak lasts R(STREAK_MIN, STREAK_END) spins, the one that starts it included.
inline constexpr std::int32_t STREAK_MIN = 7;
inline constexpr std::int32_t STREAK_END = 12;

// Anything that draws like briskal::Random: R(a, b) uniform on [a, b).
template <typename G>
concept UniformSource = requires(G& g, std::int32_t a, std::int32_t b) {
  { g.R(a, b) } -> std::same_as<std::int32_t>;
};

template <UniformSource G>
inline constexpr bool DRAWS_NOEXCEPT = noexcept(std::declval<G&>().R(0, 1));

[[nodiscard]] constexpr std::int32_t StopThreshold(bool lucky) noexcept {
  return lucky ? LUCKY_THRESHOLD : NORMAL_THRESHOLD;
}

// A source of draws for one stop position, or for several at once: briskal-math
// evaluates the stop at many places of its drawn-ahead outputs in one go, and
// its R(a, b) then gives one value for each.
template <typename G>
concept ReelDrawSource = requires(G& g, std::int32_t a, std::int32_t b) { g.R(a, b); };

// 1 when `condition` holds, else 0; a source of several draws at once has its
// own, one for each.
[[nodiscard]] constexpr std::int32_t OneIf(bool condition) noexcept { return condition ? 1 : 0; }

// A source that can draw or not by a flag without a branch (briskal-math's
// drawn-ahead outputs): R(a, b) when `draw`, else nothing is drawn and the
// value is some value of [a, b), not to be used.
template <typename G, typename Flag>
concept ConditionalSource = ReelDrawSource<G> && requires(G& g, const Flag& draw, std::int32_t a,
                                                      std::int32_t b) {
  g.RIf(draw, a, b);
};

// R(a, b) when `draw`; else nothing is drawn, and the value, some value of
// [a, b), is not to be used. The stop position
// below, whose choice of range is a coin no processor predicts, is written
// with it and with arithmetic instead of branches, so that a source that draws
// without branching takes no unpredictable branch; any other source, the
// game's Random among them, draws exactly when the branching rule would.
template <ReelDrawSource G, typename Flag>
[[nodiscard]] auto DrawIf(G& random, const Flag& draw, std::int32_t a,
                          std::int32_t b) noexcept(noexcept(random.R(a, b))) {
  if constexpr (ConditionalSource<G, Flag>) {
    return random.RIf(draw, a, b);
  } else {
    return draw ? random.R(a, b) : a;
  }
}

// Whether a spin with no streak running starts one. `spinCount` is the number
// of spins completed before this one, `balance` the credit after the bet.
template <UniformSource G>
[[nodiscard]] bool StartsLuckyStreak(G& random, std::int64_t spinCount, std::int64_t balance,
                                     std::int32_t bet) noexcept(DRAWS_NOEXCEPT<G>) {
  // Short-circuiting keeps the draw order: a test whose condition fails draws nothing.
  if (spinCount == 0 || balance < 10 * static_cast<std::int64_t>(bet) ||
      (spinCount < NEW_PLAYER_SPINS && balance <= 999 && random.R(0, 100) < 10)) {
    return true;
  }
  // Then one draw in 1000, against the chance of the balance's band: 5 up to
  // 999, 4 up to 4999, 3 above. The bands cover every balance, so exactly one
  // such draw is made, and its chance is counted up without a branch.
  const std::int32_t chance = 3 + OneIf(balance <= 4999) + OneIf(balance <= 999);
  return random.R(0, 1000) < chance;
}

// Whether this spin is lucky; runs down or starts the streak in `luckyTimer`
// (the spins of the streak still to come after this one).
template <UniformSource G>
[[nodiscard]] bool DecideLuckySpin(G& random, std::int64_t spinCount, std::int64_t balance,
                                   std::int32_t bet,
                                   std::int32_t& luckyTimer) noexcept(DRAWS_NOEXCEPT<G>) {
  if (luckyTimer > 0) {
    --luckyTimer;
    return true;
  }
  if (!StartsLuckyStreak(random, spinCount, balance, bet)) return false;
  luckyTimer = random.R(STREAK_MIN, STREAK_END) - 1;
  return true;
}

// One reel's stop position for a spin of the given threshold (percent): the
// full range R(0, n), rounded down to even when R(0, 100) <= 24, or the
// narrow range R(2, n - 1). Written once for a single draw and for many at
// once: a source of several gives one position for each.
template <ReelDrawSource G>
[[nodiscard]] auto ChooseStopPosition(G& random,
                                      std::int32_t threshold) noexcept(noexcept(random.R(0, 1))) {
  // Arithmetic on the flag, not selects: a compiler would turn selects on
  // one flag back into a branch.
  const auto full = OneIf(random.R(0, 100) < threshold);
  const auto p = random.R(NARROW_FIRST * (1 - full),
                          NARROW_END + (REEL_LENGTH - NARROW_END) * full);
  const auto rounding = DrawIf(random, full, 0, 100);
  // Even positions always hold a symbol; the rounding counts only when drawn.
  const auto even = full & OneIf(rounding <= EVEN_ROUNDING_LIMIT);
  return p & ~even;
}

// The stop positions of the three reels, drawn left to right.
template <UniformSource G>
[[nodiscard]] StopPositions ChooseStopPositions(G& random, std::int32_t threshold) noexcept(
    DRAWS_NOEXCEPT<G>) {
  StopPositions stops{};
  for (auto& p : stops) p = ChooseStopPosition(random, threshold);
  return stops;
}

// The symbols of rows 0, 1 and 2 (below, on and above the middle row) of a
// reel standing at position `p`; any p is taken modulo the strip length.
[[nodiscard]] ReelColumn WindowColumn(const ReelStrip& strip, std::int32_t p) noexcept;

// The whole window for the stop positions: Game::reel_item.
[[nodiscard]] ReelWindow WindowSymbols(const ReelStrips& reel,
                                       const StopPositions& reel_index) noexcept;

}  // namespace briskal
