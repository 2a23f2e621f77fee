#pragma once

// A player's generator outputs drawn a block at a time, exactly as that many
// calls of Random::Next32 return them, for a reader that draws each R(a, b)
// from one output by multiply-shift alone.

#include <cstddef>
#include <cstdint>

#include "engine/random.h"

namespace briskal {

inline constexpr std::size_t DRAW_BLOCK = 1024;

// A multiple of every range the rules draw from: 100, 1000, the streak's 5,
// the reel's 30 and the narrow 27.
inline constexpr std::uint32_t CHECKED_RANGES = 27000;

// Whether Lemire's method might take another output than `x` for R(a, b) at a
// range r dividing CHECKED_RANGES. It does only when the low half of x * r is
// below 2^32 mod r, less than r; then the low half of x * CHECKED_RANGES is
// CHECKED_RANGES / r times that, below CHECKED_RANGES. One test for all ranges,
// true for about one output in 160,000.
[[nodiscard]] constexpr bool MightReject(std::uint32_t x) noexcept {
  return x * CHECKED_RANGES < CHECKED_RANGES;
}

// How a block is drawn: one step after another, or eight outputs at once
// with AVX2. Both give the same outputs.
enum class Generation { kPlain, kAvx2 };

[[nodiscard]] bool Avx2Available() noexcept;
// AVX2 where the processor has it.
[[nodiscard]] Generation FastestGeneration() noexcept;

// The next DRAW_BLOCK outputs of `random` into `out`, leaving it where as
// many Next32 calls would; true when one of them MightReject. kAvx2 needs
// Avx2Available().
bool DrawBlock(Generation generation, Random& random, std::uint32_t* out) noexcept;

}  // namespace briskal
