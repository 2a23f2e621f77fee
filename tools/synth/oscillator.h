#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/random.h"
#include "tools/synth/signal.h"

namespace briskal::synth {

enum class Waveform { kSine, kTriangle, kSaw, kSquare };

// A phase-accumulating oscillator. Saw and square are band-limited with
// PolyBLEP, so bright notes stay free of aliasing whistles; the triangle's
// harmonics fall off fast enough to need nothing.
class Oscillator {
 public:
  explicit Oscillator(Waveform waveform, double hz, double phase = 0) noexcept;

  void SetFrequency(double hz) noexcept;
  [[nodiscard]] float Next() noexcept;

 private:
  Waveform waveform_;
  double phase_;  // in cycles, [0, 1)
  double increment_ = 0;
};

[[nodiscard]] Signal Tone(Waveform waveform, double hz, std::size_t samples, double phase = 0);

// A tone whose pitch moves exponentially from `from` to `to` within `glideSeconds`,
// then holds: the drop of a pop or a thump.
[[nodiscard]] Signal Glide(Waveform waveform, double from, double to, double glideSeconds,
                           std::size_t samples);

// Uniform white noise in [-1, 1), the same for the same seed.
[[nodiscard]] Signal WhiteNoise(std::uint64_t seed, std::size_t samples);

// The frequency nearest to `hz` (at least one cycle) that completes a whole number
// of cycles in `loopSamples`, so that a looping tone has no seam.
[[nodiscard]] double LoopFrequency(double hz, std::size_t loopSamples) noexcept;

[[nodiscard]] double MidiToHz(int note) noexcept;

}  // namespace briskal::synth
