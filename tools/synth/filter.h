#pragma once

#include "tools/synth/signal.h"

namespace briskal::synth {

enum class FilterType { kLowPass, kHighPass, kBandPass };

inline constexpr double kButterworthQ = 0.7071067811865476;

// A second-order filter (the audio-EQ cookbook's biquads; the band-pass has unit
// gain at its centre). Retuning keeps the state, so a sweep stays smooth.
class Biquad {
 public:
  Biquad(FilterType type, double hz, double q = kButterworthQ) noexcept;

  void Tune(double hz, double q) noexcept;
  [[nodiscard]] float Process(float x) noexcept;

 private:
  FilterType type_;
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double z1_ = 0, z2_ = 0;
};

// Filters a one-shot sound, starting from rest.
void Filter(Signal& signal, FilterType type, double hz, double q = kButterworthQ);

// Filters a loop as if it had been playing for ever: a first pass leaves the
// filter in the state the loop's end puts it in, and the kept second pass starts
// from there, so nothing jumps where the loop comes round.
void FilterLoop(Signal& signal, FilterType type, double hz, double q = kButterworthQ);

}  // namespace briskal::synth
