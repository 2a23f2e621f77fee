/*
 * Runs samples through a second-order recursive filter: Tune sets the coefficients, Process
 * updates two state values. Samples must go in order, since each output depends on earlier ones.
 */
#include "tools/synth/filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace briskal::synth {

Biquad::Biquad(FilterType type, double hz, double q) noexcept : type_(type) {
  Tune(hz, q);
}

void Biquad::Tune(double hz, double q) noexcept {
  // Kept below half the sample rate, where sin(w) and so alpha would be 0 and the filter would
  // ring without dying away.
  const double f = std::clamp(hz, 10.0, 0.49 * kSampleRate);
  const double w = 2.0 * std::numbers::pi * f / kSampleRate;
  const double cosw = std::cos(w);
  const double alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
  double b0 = 0, b1 = 0, b2 = 0;
  switch (type_) {
    case FilterType::kLowPass:
      b0 = b2 = (1.0 - cosw) / 2.0;
      b1 = 1.0 - cosw;
      break;
    case FilterType::kHighPass:
      b0 = b2 = (1.0 + cosw) / 2.0;
      b1 = -(1.0 + cosw);
      break;
    case FilterType::kBandPass:
      b0 = alpha;
      b2 = -alpha;
      break;
  }
  const double a0 = 1.0 + alpha;
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = -2.0 * cosw / a0;
  a2_ = (1.0 - alpha) / a0;
}

float Biquad::Process(float x) noexcept {
  // Transposed direct form II.
  const double y = b0_ * x + z1_;
  // Must run before the next line, because it needs the previous sample's z2_.
  z1_ = b1_ * x - a1_ * y + z2_;
  z2_ = b2_ * x - a2_ * y;
  return static_cast<float>(y);
}

void Filter(Signal& signal, FilterType type, double hz, double q) {
  Biquad filter(type, hz, q);
  for (float& s : signal) s = filter.Process(s);
}

void FilterLoop(Signal& signal, FilterType type, double hz, double q) {
  Biquad filter(type, hz, q);
  // Iterates over copies and drops the output: only the filter's state is wanted from this pass.
  for (float s : signal) static_cast<void>(filter.Process(s));
  for (float& s : signal) s = filter.Process(s);
}

}  // namespace briskal::synth
