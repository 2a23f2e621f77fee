#pragma once

// Where a spin that is not lucky stops, worked out ahead for every place of a
// player's drawn-ahead outputs at which its reels may begin to draw: sixteen
// places at once, through the game's own ChooseStopPosition on sixteen lanes.
// A spin then reads its stops with one load instead of drawing them, and the
// draws that no processor predicts are done where no branch waits on them.

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/pay_rules.h"
#include "tools/math/draw_block.h"

namespace briskal {

// The most outputs the three reels draw: three each.
inline constexpr std::uint32_t REEL_DRAWS_AT_MOST = 3 * REEL_COUNT;

// The most places one call works out: a block, and the few outputs a player
// keeps from the one before.
inline constexpr std::uint32_t SPIN_STOPS_PLACES_AT_MOST = DRAW_BLOCK + 64;

// Outputs beyond the last place that SpinStopsAtEveryOutput reads (their
// values do not matter), and entries beyond it that it writes.
inline constexpr std::uint32_t SPIN_STOPS_SLACK = 80;

// What a spin that begins drawing its reels at each place gets.
struct SpinStopsAhead {
  static constexpr std::size_t SIZE = SPIN_STOPS_PLACES_AT_MOST + SPIN_STOPS_SLACK;
  std::array<std::uint16_t, SIZE> index;  // OutcomeTable::Index of its stops
  std::array<std::uint16_t, SIZE> draws;  // the outputs its three reels drew
};

// For each place j below `places` (at most SPIN_STOPS_PLACES_AT_MOST), what
// a spin at the normal threshold gets whose reels begin drawing at
// outputs[j], each draw of one output by multiply-shift: index[j] and
// draws[j], as in SpinStopsAhead. That is the game's draw wherever no output
// the reels read MightReject; the reader checks that. Reads outputs up to
// places + SPIN_STOPS_SLACK. x86-64 only, and only where Avx2Available().
void SpinStopsAtEveryOutput(const std::uint32_t* outputs, std::uint32_t places,
                            std::uint16_t* index, std::uint16_t* draws) noexcept;

}  // namespace briskal
