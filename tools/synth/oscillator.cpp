/*
 * Generates raw sample streams: an oscillator steps a phase measured in cycles and turns it into a
 * waveform value, while noise comes from a seeded generator. Tone keeps one frequency, and Glide
 * sets a new one before each sample; the phase runs on through the change, so the wave has no
 * break.
 */
#include "tools/synth/oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace briskal::synth {
namespace {

// Polynomial correction of a unit step at phase 0, spread over one sample either side.
double PolyBlep(double phase, double increment) noexcept {
  // Just after the step the correction climbs from -1 to 0, and just before it from 0 to 1. A
  // square at phase 0 thus yields 1 - 1 = 0, the middle of its jump.
  if (phase < increment) {
    const double t = phase / increment;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - increment) {
    const double t = (phase - 1.0) / increment;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

// Any starting phase is folded into one cycle: -0.25 becomes 0.75.
Oscillator::Oscillator(Waveform waveform, double hz, double phase) noexcept
    : waveform_(waveform), phase_(phase - std::floor(phase)) {
  SetFrequency(hz);
}

void Oscillator::SetFrequency(double hz) noexcept {
  // Above Nyquist nothing sensible can be made; hold there.
  increment_ = std::clamp(hz / kSampleRate, 0.0, 0.5);
}

float Oscillator::Next() noexcept {
  const double p = phase_;
  const double dt = std::max(increment_, 1e-9);
  double value = 0;
  switch (waveform_) {
    case Waveform::kSine:
      value = std::sin(2.0 * std::numbers::pi * p);
      break;
    case Waveform::kTriangle:
      value = p < 0.25 ? 4.0 * p : (p < 0.75 ? 2.0 - 4.0 * p : 4.0 * p - 4.0);
      break;
    case Waveform::kSaw:
      value = 2.0 * p - 1.0 - PolyBlep(p, dt);
      break;
    case Waveform::kSquare: {
      // The phase moved by half a cycle, which puts the falling edge at 0 where PolyBlep expects a
      // step. That edge goes down, so its correction is subtracted.
      const double half = p + 0.5 - std::floor(p + 0.5);
      value = (p < 0.5 ? 1.0 : -1.0) + PolyBlep(p, dt) - PolyBlep(half, dt);
      break;
    }
  }
  phase_ += increment_;
  // One subtraction is enough, as the increment is at most 0.5.
  if (phase_ >= 1.0) phase_ -= 1.0;
  return static_cast<float>(value);
}

Signal Tone(Waveform waveform, double hz, std::size_t samples, double phase) {
  Oscillator oscillator(waveform, hz, phase);
  Signal out(samples);
  for (float& s : out) s = oscillator.Next();
  return out;
}

Signal Glide(Waveform waveform, double from, double to, double glideSeconds, std::size_t samples) {
  Oscillator oscillator(waveform, from);
  // Needs a nonzero `from`, and both ends of the same sign, for the power below to make sense.
  const double ratio = to / from;
  Signal out(samples);
  for (std::size_t i = 0; i < samples; ++i) {
    const double progress = glideSeconds > 0 ? std::min(SecondsAt(i) / glideSeconds, 1.0) : 1.0;
    // Equal times give equal pitch intervals: halfway from 1400 to 480 Hz the tone is at about 820
    // Hz, not 940.
    oscillator.SetFrequency(from * std::pow(ratio, progress));
    out[i] = oscillator.Next();
  }
  return out;
}

Signal WhiteNoise(std::uint64_t seed, std::size_t samples) {
  Random random(seed);
  Signal out(samples);
  for (float& s : out) s = static_cast<float>(random.Next32() / 2147483648.0 - 1.0);
  return out;
}

double LoopFrequency(double hz, std::size_t loopSamples) noexcept {
  if (loopSamples == 0) return hz;
  const double fundamental = static_cast<double>(kSampleRate) / static_cast<double>(loopSamples);
  // Rounds to whole cycles per loop. With 35280 samples at 44100 a second the fundamental is 1.25
  // Hz, so 58 Hz is 46.4 cycles, rounded to 46, giving 57.5 Hz.
  return std::max(1.0, std::round(hz / fundamental)) * fundamental;
}

double MidiToHz(int note) noexcept {
  // Note 69 is 440 Hz and twelve notes double it, so 81 gives 880 Hz.
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

}  // namespace briskal::synth
