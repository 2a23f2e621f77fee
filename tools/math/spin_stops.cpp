// Compiled for AVX2 as a whole, on x86-64 only (see CMakeLists.txt). Nothing
// here but the one entry point is seen outside this file: an AVX2 copy of a
// shared inline function could stand in for the plain one elsewhere (a test
// checks the object file).

#include "tools/math/spin_stops.h"

#include <cstring>

#include <immintrin.h>

#include "core/outcome_table.h"
#include "core/spin_decision.h"

namespace briskal {
namespace {

// Sixteen places side by side: every value the reels' rule works with, and
// each half of an output, fits in 16 bits.
constexpr std::uint32_t LANES = 16;

using Vector = std::int16_t __attribute__((vector_size(2 * LANES)));
using UnsignedVector = std::uint16_t __attribute__((vector_size(2 * LANES)));

Vector Splat(std::int32_t value) noexcept { return Vector{} + static_cast<std::int16_t>(value); }

Vector Load(const std::uint16_t* from) noexcept {
  Vector v;
  std::memcpy(&v, from, sizeof v);
  return v;
}

void Store(std::uint16_t* to, Vector v) noexcept { std::memcpy(to, &v, sizeof v); }

// -1 in each lane where a comparison holds, 0 elsewhere.
struct Mask {
  Vector v;
};

// One value for each of sixteen stop evaluations side by side, with the
// arithmetic ChooseStopPosition does on one.
struct Lanes {
  Vector v;
};

Lanes operator+(std::int32_t a, Lanes b) noexcept { return {Splat(a) + b.v}; }
Lanes operator-(std::int32_t a, Lanes b) noexcept { return {Splat(a) - b.v}; }
Lanes operator*(std::int32_t a, Lanes b) noexcept { return {Splat(a) * b.v}; }
Lanes operator&(Lanes a, Lanes b) noexcept { return {a.v & b.v}; }
Lanes operator~(Lanes a) noexcept { return {~a.v}; }
Mask operator<(Lanes a, std::int32_t b) noexcept { return {a.v < Splat(b)}; }
Mask operator<=(Lanes a, std::int32_t b) noexcept { return {a.v <= Splat(b)}; }
Lanes OneIf(Mask m) noexcept { return {-m.v}; }

// The high 16 bits of the product of two 16-bit values in each lane.
UnsignedVector HighHalf(UnsignedVector a, UnsignedVector b) noexcept {
  return UnsignedVector(_mm256_mulhi_epu16(__m256i(a), __m256i(b)));
}

// Hides a value from the optimiser: a multiplication by a constant it would
// turn into several shifts and additions stays one multiplication.
template <typename T>
void Opaque(T& value) noexcept {
  asm("" : "+x"(value));
}

// Lemire's multiply-shift, the high 32 bits of x * range, for an output x
// given as its high and low halves and a range below 2^16: with x * range =
// high * range * 2^16 + low * range, it is the high half of high * range,
// plus the carry out of its low half and the high half of low * range.
Vector MultiplyHigh(UnsignedVector high, UnsignedVector low, Vector range) noexcept {
  auto r = UnsignedVector(range);
  Opaque(r);
  const UnsignedVector carried = high * r + HighHalf(low, r);
  // Carried out exactly when the sum wrapped below one of its parts.
  const auto noCarry = UnsignedVector(
      _mm256_cmpeq_epi16(_mm256_max_epu16(__m256i(carried), __m256i(high * r)), __m256i(carried)));
  return Vector(HighHalf(high, r) + 1 + noCarry);
}

// Outputs split into their high and low halves, 16 bits each, and each
// output's percent draw R(0, 100), which the reels' rule draws from two
// places of every output: worked out once.
struct SplitOutputs {
  const std::uint16_t* high;
  const std::uint16_t* low;
  const std::uint16_t* percent;
};

constexpr std::int32_t PERCENT = 100;

// Lane k draws its n-th output from output k + n: sixteen evaluations that
// begin at sixteen successive outputs. Each draw takes one output by
// multiply-shift, which is R(a, b) exactly for an output that does not
// MightReject. Only a source's last draw may be skipped: every lane reads its
// n-th draw from the same distance.
class LaneDraws {
 public:
  explicit LaneDraws(SplitOutputs first) noexcept : first_(first) {}

  Lanes R(std::int32_t a, std::int32_t b) noexcept { return RIf(Lanes{Splat(1)}, a, b); }
  Lanes R(Lanes a, Lanes b) noexcept { return RIf(Lanes{Splat(1)}, a, b); }
  // `draw` is 1 or 0 in each lane.
  Lanes RIf(Lanes draw, std::int32_t a, std::int32_t b) noexcept {
    if (a == 0 && b == PERCENT) {
      drawn_ += draw.v;
      return {Load(first_.percent + reads_++)};
    }
    return RIf(draw, Lanes{Splat(a)}, Lanes{Splat(b)});
  }
  Lanes RIf(Lanes draw, Lanes a, Lanes b) noexcept {
    // An empty range gives a and draws nothing, as Random::R does.
    const Vector drawn = draw.v & -(b.v > a.v);
    drawn_ += drawn;
    const UnsignedVector high = UnsignedVector(Load(first_.high + reads_));
    const UnsignedVector low = UnsignedVector(Load(first_.low + reads_));
    ++reads_;
    return {a.v + (MultiplyHigh(high, low, b.v - a.v) & -drawn)};
  }

  // The outputs each lane has drawn.
  [[nodiscard]] Vector drawn() const noexcept { return drawn_; }

 private:
  SplitOutputs first_;
  std::uint32_t reads_ = 0;
  Vector drawn_{};
};

// The first of two values where `m` holds, else the second.
Vector Select(Vector m, Vector a, Vector b) noexcept { return (a & m) | (b & ~m); }

// Each output's high and low halves and its percent draw, sixteen outputs at a time.
void SplitAll(const std::uint32_t* outputs, std::uint32_t count, std::uint16_t* high,
              std::uint16_t* low, std::uint16_t* percent) noexcept {
  // Packing interleaves the two vectors' 128-bit halves; the permutation puts them in order.
  const auto pack = [](__m256i a, __m256i b) {
    return UnsignedVector(
        _mm256_permute4x64_epi64(_mm256_packus_epi32(a, b), _MM_SHUFFLE(3, 1, 2, 0)));
  };
  const __m256i lowHalf = _mm256_set1_epi32(0xffff);
#pragma GCC unroll 2
  for (std::uint32_t at = 0; at < count; at += LANES) {
    const __m256i x0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(outputs + at));
    const __m256i x1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(outputs + at + 8));
    const UnsignedVector h = pack(_mm256_srli_epi32(x0, 16), _mm256_srli_epi32(x1, 16));
    const UnsignedVector l = pack(_mm256_and_si256(x0, lowHalf), _mm256_and_si256(x1, lowHalf));
    Store(high + at, Vector(h));
    Store(low + at, Vector(l));
    Store(percent + at, MultiplyHigh(h, l, Splat(PERCENT)));
  }
}

// A reel's stop below bit 8 and the outputs it drew above.
constexpr std::int16_t REEL_DRAWS_SHIFT = 8;

static_assert(OutcomeTable::Index({4, 17, 29}) == (4 * REEL_LENGTH + 17) * REEL_LENGTH + 29);

}  // namespace

void SpinStopsAtEveryOutput(const std::uint32_t* outputs, std::uint32_t places,
                            std::uint16_t* index, std::uint16_t* draws) noexcept {
  // Each reel from every place a later reel of a spin may begin at: up to six
  // places on, rounded up to whole lanes; each reads up to two outputs on.
  constexpr std::uint32_t REEL_PLACES_BEYOND = LANES;
  constexpr std::uint32_t OUTPUTS_BEYOND = REEL_PLACES_BEYOND + LANES + 1;
  static_assert(OUTPUTS_BEYOND + 2 * LANES <= SPIN_STOPS_SLACK);
  constexpr std::uint32_t SIZE = SPIN_STOPS_PLACES_AT_MOST + SPIN_STOPS_SLACK;
  std::uint16_t high[SIZE];
  std::uint16_t low[SIZE];
  std::uint16_t percent[SIZE];
  std::uint16_t reels[SIZE];
  SplitAll(outputs, places + OUTPUTS_BEYOND, high, low, percent);
  const std::uint32_t reelPlaces = places + REEL_PLACES_BEYOND;
#pragma GCC unroll 2
  for (std::uint32_t at = 0; at < reelPlaces; at += LANES) {
    LaneDraws draws({high + at, low + at, percent + at});
    constexpr std::int32_t NORMAL = StopThreshold(false);
    const Lanes stop = ChooseStopPosition(draws, NORMAL);
    Store(reels + at, stop.v | (draws.drawn() << REEL_DRAWS_SHIFT));
  }
  // The three reels left to right, each drawing where the one before stopped.
  const Vector stopMask = Splat((1 << REEL_DRAWS_SHIFT) - 1);
  Vector reelLength = Splat(REEL_LENGTH);
  Opaque(reelLength);
#pragma GCC unroll 2
  for (std::uint32_t at = 0; at < places; at += LANES) {
    const Vector first = Load(reels + at);
    const Vector firstDraws = first >> REEL_DRAWS_SHIFT;
    const Vector second = Select(firstDraws == 2, Load(reels + at + 2), Load(reels + at + 3));
    const Vector twoDraws = firstDraws + (second >> REEL_DRAWS_SHIFT);
    const Vector third = Select(twoDraws == 4, Load(reels + at + 4),
                                Select(twoDraws == 5, Load(reels + at + 5), Load(reels + at + 6)));
    const Vector spinIndex = ((first & stopMask) * reelLength + (second & stopMask)) * reelLength +
                         (third & stopMask);
    Store(index + at, spinIndex);
    Store(draws + at, twoDraws + (third >> REEL_DRAWS_SHIFT));
  }
}

}  // namespace briskal
