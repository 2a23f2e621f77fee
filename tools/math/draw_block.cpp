#include "tools/math/draw_block.h"

#include <array>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace briskal {
namespace {

bool DrawPlain(Random& random, std::uint32_t* out) noexcept {
  bool suspect = false;
  for (std::size_t i = 0; i < DRAW_BLOCK; ++i) {
    out[i] = random.Next32();
    suspect |= MightReject(out[i]);
  }
  return suspect;
}

#if defined(__x86_64__)

// k generator steps as one: state * multiplier + increment.
struct Leap {
  std::uint64_t multiplier = 1;
  std::uint64_t increment = 0;
};

constexpr Leap LeapOf(std::size_t steps) noexcept {
  Leap leap;
  for (std::size_t k = 0; k < steps; ++k) {
    leap = {leap.multiplier * Random::kMultiplier,
            leap.increment * Random::kMultiplier + Random::kIncrement};
  }
  return leap;
}

constexpr std::size_t LANES = 8;
// Two groups of eight outputs a step, so that each group's chain of
// multiplications waits on its own.
constexpr std::size_t GROUPS = 2;
constexpr std::size_t STEP = GROUPS * LANES;
constexpr Leap STEP_LEAP = LeapOf(STEP);
static_assert(DRAW_BLOCK % STEP == 0);

// state * multiplier + increment in each 64-bit lane, the 64-bit product from
// three 32-bit ones: the high half times the high half only reaches bit 64.
[[gnu::target("avx2")]] inline __m256i StepLanes(__m256i state, __m256i multiplier,
                                                 __m256i multiplierHigh,
                                                 __m256i increment) noexcept {
  const __m256i low = _mm256_mul_epu32(state, multiplier);
  const __m256i cross = _mm256_add_epi64(_mm256_mul_epu32(_mm256_srli_epi64(state, 32), multiplier),
                                         _mm256_mul_epu32(state, multiplierHigh));
  return _mm256_add_epi64(_mm256_add_epi64(low, _mm256_slli_epi64(cross, 32)), increment);
}

// Random::Output of each 64-bit lane, in its low 32 bits. The rotation is a
// 64-bit shift of the 32-bit value standing twice in its lane.
[[gnu::target("avx2")]] inline __m256i OutputLanes(__m256i old) noexcept {
  const __m256i xorshifted =
      _mm256_srli_epi64(_mm256_xor_si256(_mm256_srli_epi64(old, 18), old), 27);
  const __m256i twice = _mm256_shuffle_epi32(xorshifted, _MM_SHUFFLE(2, 2, 0, 0));
  return _mm256_srlv_epi64(twice, _mm256_srli_epi64(old, 59));
}

[[gnu::target("avx2")]] __m256i StatesAt(const std::array<std::uint64_t, STEP>& states,
                                         std::size_t a, std::size_t b) noexcept {
  return _mm256_set_epi64x(static_cast<long long>(states[b + 1]), static_cast<long long>(states[b]),
                           static_cast<long long>(states[a + 1]), static_cast<long long>(states[a]));
}

// The states of outputs n to n + 7 of a group stand in two vectors, n, n+1,
// n+4, n+5 and n+2, n+3, n+6, n+7, so that one shuffle of their low halves
// puts the eight outputs in order; each lane then leaps a whole step.
[[gnu::target("avx2")]] bool DrawAvx2(Random& random, std::uint32_t* out) noexcept {
  std::array<std::uint64_t, STEP> first{};
  first[0] = random.state();
  for (std::size_t k = 1; k < STEP; ++k) first[k] = first[k - 1] * Random::kMultiplier + Random::kIncrement;
  __m256i a[GROUPS];
  __m256i b[GROUPS];
  for (std::size_t g = 0; g < GROUPS; ++g) {
    a[g] = StatesAt(first, g * LANES, g * LANES + 4);
    b[g] = StatesAt(first, g * LANES + 2, g * LANES + 6);
  }
  const __m256i multiplier = _mm256_set1_epi64x(static_cast<long long>(STEP_LEAP.multiplier));
  const __m256i multiplierHigh =
      _mm256_set1_epi64x(static_cast<long long>(STEP_LEAP.multiplier >> 32));
  const __m256i increment = _mm256_set1_epi64x(static_cast<long long>(STEP_LEAP.increment));
  const __m256i checked = _mm256_set1_epi32(static_cast<int>(CHECKED_RANGES));
  __m256i lowest = _mm256_set1_epi32(-1);
  for (std::size_t i = 0; i < DRAW_BLOCK; i += STEP) {
    for (std::size_t g = 0; g < GROUPS; ++g) {
      const __m256i outputs = _mm256_castps_si256(_mm256_shuffle_ps(
          _mm256_castsi256_ps(OutputLanes(a[g])), _mm256_castsi256_ps(OutputLanes(b[g])),
          _MM_SHUFFLE(2, 0, 2, 0)));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i + g * LANES), outputs);
      lowest = _mm256_min_epu32(lowest, _mm256_mullo_epi32(outputs, checked));
      a[g] = StepLanes(a[g], multiplier, multiplierHigh, increment);
      b[g] = StepLanes(b[g], multiplier, multiplierHigh, increment);
    }
  }
  random.set_state(static_cast<std::uint64_t>(_mm256_extract_epi64(a[0], 0)));
  // Some lowest < CHECKED_RANGES: min(lowest, CHECKED_RANGES - 1) equals it.
  const __m256i below = _mm256_cmpeq_epi32(
      _mm256_min_epu32(lowest, _mm256_sub_epi32(checked, _mm256_set1_epi32(1))), lowest);
  return _mm256_movemask_epi8(below) != 0;
}

#endif

}  // namespace

bool Avx2Available() noexcept {
#if defined(__x86_64__)
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

Generation FastestGeneration() noexcept {
  return Avx2Available() ? Generation::kAvx2 : Generation::kPlain;
}

bool DrawBlock(Generation generation, Random& random, std::uint32_t* out) noexcept {
#if defined(__x86_64__)
  if (generation == Generation::kAvx2) return DrawAvx2(random, out);
#endif
  return DrawPlain(random, out);
}

}  // namespace briskal
