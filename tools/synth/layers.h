#pragma once

#include <cstdint>
#include <span>

#include "tools/synth/filter.h"
#include "tools/synth/oscillator.h"
#include "tools/synth/signal.h"

namespace briskal::synth {

// The building blocks the recipes share: shaped tones, filtered noise bursts, bells.

// `tone` cut to the envelope's length and shaped by it.
[[nodiscard]] Signal Enveloped(Signal tone, const Signal& envelope);

// A struck tone of one waveform: `attack` up, exponential fall to silence by `decay`.
[[nodiscard]] Signal Struck(Waveform waveform, double hz, double attack, double decay);

// Filtered white noise, struck: clicks, knocks and hisses.
[[nodiscard]] Signal NoiseBurst(std::uint64_t seed, FilterType type, double hz, double q,
                                double attack, double decay);

// One sine partial of a bell: frequency and gain relative to the fundamental, and
// how much longer (above 1) or shorter it rings.
struct Partial {
  double ratio;
  float gain;
  double ring = 1;
};

// A bell or metal ring: struck sine partials, each ringing `decay` times its own `ring`.
[[nodiscard]] Signal Bell(double hz, std::span<const Partial> partials, double decay);

}  // namespace briskal::synth
