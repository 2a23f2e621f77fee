// Compiled for AVX2 as a whole (see CMakeLists.txt): everything here but the
// one entry point stays in this file, so that no AVX2 copy of a shared inline
// function can stand in for the plain one elsewhere.

#include "tools/math/spin_stops.h"

#include <cstring>

#if defined(__AVX2__)
#include <immintrin.h>
#endif

#include "core/outcome_table.h"
#include "core/spin_decision.h"

namespace briskal {
namespace {

constexpr std::uint32_t LANES = 8;

using Vector = std::int32_t __attribute__((vector_size(4 * LANES)));
using UnsignedVector = std::uint32_t __attribute__((vector_size(4 * LANES)));
using WideVector = std::uint64_t __attribute__((vector_size(8 * LANES)));

Vector Splat(std::int32_t value) noexcept { return Vector{} + value; }

Vector Load(const std::uint32_t* from) noexcept {
  Vector v;
  std::memcpy(&v, from, sizeof v);
  return v;
}

// -1 in each lane where a comparison holds, 0 elsewhere.
struct Mask {
  Vector v;
};

// One value for each of eight stop evaluations side by side, with the
// arithmetic ChooseStopPosition does on one.
struct Lanes {
  Vector v;
};

Lanes operator+(std::int32_t a, Lanes b) noexcept { return {a + b.v}; }
Lanes operator-(std::int32_t a, Lanes b) noexcept { return {a - b.v}; }
Lanes operator*(std::int32_t a, Lanes b) noexcept { return {a * b.v}; }
Lanes operator&(Lanes a, Lanes b) noexcept { return {a.v & b.v}; }
Lanes operator~(Lanes a) noexcept { return {~a.v}; }
Mask operator<(Lanes a, std::int32_t b) noexcept { return {a.v < Splat(b)}; }
Mask operator<=(Lanes a, std::int32_t b) noexcept { return {a.v <= Splat(b)}; }
Lanes OneIf(Mask m) noexcept { return {-m.v}; }

// The high half of x * range in each lane: Lemire's multiply-shift.
Vector MultiplyHigh(Vector x, Vector range) noexcept {
#if defined(__AVX2__)
  // The even lanes' products, and the odd ones' moved down to even places.
  const __m256i even = _mm256_mul_epu32(__m256i(x), __m256i(range));
  const __m256i odd = _mm256_mul_epu32(_mm256_srli_epi64(__m256i(x), 32),
                                       _mm256_srli_epi64(__m256i(range), 32));
  return Vector(_mm256_blend_epi32(_mm256_srli_epi64(even, 32), odd, 0b10101010));
#else
  const auto wide =
      __builtin_convertvector(__builtin_convertvector(x, UnsignedVector), WideVector) *
      __builtin_convertvector(__builtin_convertvector(range, UnsignedVector), WideVector);
  return __builtin_convertvector(__builtin_convertvector(wide >> 32, UnsignedVector), Vector);
#endif
}

// Lane k draws its n-th output from first[k + n]: eight evaluations that
// begin at eight successive outputs. Each draw takes one output by
// multiply-shift, which is R(a, b) exactly for an output that does not
// MightReject. Only a source's last draw may be skipped: every lane reads its
// n-th draw from the same distance.
class LaneDraws {
 public:
  explicit LaneDraws(const std::uint32_t* first) noexcept : first_(first) {}

  Lanes R(std::int32_t a, std::int32_t b) noexcept { return R(Lanes{Splat(a)}, Lanes{Splat(b)}); }
  Lanes R(Lanes a, Lanes b) noexcept { return RIf(Lanes{Splat(1)}, a, b); }
  // `draw` is 1 or 0 in each lane.
  Lanes RIf(Lanes draw, std::int32_t a, std::int32_t b) noexcept {
    return RIf(draw, Lanes{Splat(a)}, Lanes{Splat(b)});
  }
  Lanes RIf(Lanes draw, Lanes a, Lanes b) noexcept {
    // An empty range gives a and draws nothing, as Random::R does.
    const Vector drawn = draw.v & -(b.v > a.v);
    drawn_ += drawn;
    const Vector x = Load(first_ + reads_++);
    return {a.v + (MultiplyHigh(x, b.v - a.v) & -drawn)};
  }

  // The outputs each lane has drawn.
  [[nodiscard]] Vector drawn() const noexcept { return drawn_; }

 private:
  const std::uint32_t* first_;
  std::uint32_t reads_ = 0;
  Vector drawn_{};
};

// Sixteen reels side by side: stop and draws fit in 16 bits.
using Short = std::int16_t __attribute__((vector_size(32)));
using HalfShort = std::int16_t __attribute__((vector_size(16)));
constexpr std::uint32_t SHORT_LANES = 16;

Short LoadShort(const std::uint16_t* from) noexcept {
  Short v;
  std::memcpy(&v, from, sizeof v);
  return v;
}

// The first of two values where `m` holds, else the second.
Short Select(Short m, Short a, Short b) noexcept { return (a & m) | (b & ~m); }

// A reel's stop below bit 8 and the outputs it drew above.
constexpr std::int16_t REEL_DRAWS_SHIFT = 8;

static_assert(OutcomeTable::Index({4, 17, 29}) == (4 * REEL_LENGTH + 17) * REEL_LENGTH + 29);

}  // namespace

void SpinStopsAtEveryOutput(const std::uint32_t* outputs, std::uint32_t places,
                            SpinStopsAhead& ahead) noexcept {
  // Each reel from every place a later reel of a spin may begin at: up to six
  // places on, rounded up to whole lanes.
  constexpr std::uint32_t REEL_PLACES_BEYOND = SHORT_LANES;
  static_assert(REEL_PLACES_BEYOND + LANES + 3 <= SPIN_STOPS_SLACK);
  std::uint16_t reels[SPIN_STOPS_PLACES_AT_MOST + SPIN_STOPS_SLACK];
  const std::uint32_t reelPlaces = places + REEL_PLACES_BEYOND;
  for (std::uint32_t at = 0; at < reelPlaces; at += LANES) {
    LaneDraws draws(outputs + at);
    const Lanes stop = ChooseStopPosition(draws, StopThreshold(false));
    const HalfShort reel =
        __builtin_convertvector(stop.v | (draws.drawn() << REEL_DRAWS_SHIFT), HalfShort);
    std::memcpy(reels + at, &reel, sizeof reel);
  }
  // The three reels left to right, each drawing where the one before stopped.
  const Short stopMask = Short{} + ((1 << REEL_DRAWS_SHIFT) - 1);
  for (std::uint32_t at = 0; at < places; at += SHORT_LANES) {
    const Short first = LoadShort(reels + at);
    const Short firstDraws = first >> REEL_DRAWS_SHIFT;
    const Short second =
        Select(firstDraws == 2, LoadShort(reels + at + 2), LoadShort(reels + at + 3));
    const Short twoDraws = firstDraws + (second >> REEL_DRAWS_SHIFT);
    const Short third =
        Select(twoDraws == 4, LoadShort(reels + at + 4),
               Select(twoDraws == 5, LoadShort(reels + at + 5), LoadShort(reels + at + 6)));
    const Short index = ((first & stopMask) * REEL_LENGTH + (second & stopMask)) * REEL_LENGTH +
                        (third & stopMask);
    const Short allDraws = twoDraws + (third >> REEL_DRAWS_SHIFT);
    std::memcpy(ahead.index.data() + at, &index, sizeof index);
    std::memcpy(ahead.draws.data() + at, &allDraws, sizeof allDraws);
  }
}

}  // namespace briskal
