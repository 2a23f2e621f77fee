/*
 * Turns times in seconds into one gain per sample. Render evaluates Level from the note's start to
 * the end of its release, and Strike takes the same path with sustain and release at zero.
 */
#include "tools/synth/envelope.h"

#include <cmath>

namespace briskal::synth {
namespace {

// 1 at x = 0 down to 0 at x = 1, shaped like exp(-5x).
double Fall(double x) noexcept {
  constexpr double kCurve = 5.0;
  if (x >= 1.0) return 0.0;
  const double floor = std::exp(-kCurve);
  return (std::exp(-kCurve * x) - floor) / (1.0 - floor);
}

}  // namespace

float Adsr::Level(double t, double gate) const noexcept {
  const auto held = [this](double at) {
    // A zero attack or decay never reaches its division, since the comparison before it fails.
    if (at < attack) return at / attack;
    if (at < attack + decay) return sustain + (1.0 - sustain) * Fall((at - attack) / decay);
    return sustain;
  };
  if (t < 0) return 0.0f;
  if (t < gate) return static_cast<float>(held(t));
  if (release <= 0) return 0.0f;
  // Falls from the level reached at the gate, so a key released mid-attack doesn't jump.
  return static_cast<float>(held(gate) * Fall((t - gate) / release));
}

Signal Adsr::Render(double gate) const {
  Signal out(SamplesFor(gate + release));
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = Level(SecondsAt(i), gate);
  return out;
}

Signal Strike(double attack, double decay) {
  return Adsr{attack, decay, 0.0, 0.0}.Render(attack + decay);
}

}  // namespace briskal::synth
