#include "tools/synth/reel_loops.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/random.h"
#include "tools/synth/envelope.h"
#include "tools/synth/filter.h"
#include "tools/synth/layers.h"
#include "tools/synth/mastering.h"
#include "tools/synth/oscillator.h"
#include "tools/synth/sequencer.h"

namespace briskal::synth {
namespace {

constexpr std::array kArcadeOstinato{72, 79, 76, 79, 74, 79, 76, 79};  // C5 G5 E5 G5 D5 G5 E5 G5

// Tick rates divide the sample rate evenly (30, 35, 28, 25 cells a second), so the
// loops are whole numbers of cells and of samples.
// clang-format off
constexpr std::array<ReelLoopDesign, 4> kDesigns{{
    // A bright plastic ratchet over a low motor.
    {.tickPeriod = 1470, .ticks = 24, .accentEvery = 3,
     .tickHz = 2400, .tickQ = 2.5, .tickDecay = 0.006,
     .humHz = 58, .humGain = 0.08f,
     .airHz = 900, .airGain = 0.20f, .airPulse = 0.6f,
     .flutter = 0.10f, .flutterCycles = 2,
     .seed = 101},
    // A fast, light whirr: high soft ticks, more air.
    {.tickPeriod = 1260, .ticks = 20, .accentEvery = 4,
     .tickHz = 3200, .tickQ = 1.5, .tickDecay = 0.004,
     .humHz = 110, .humGain = 0.05f,
     .airHz = 1400, .airGain = 0.35f, .airPulse = 0.5f,
     .flutter = 0.15f, .flutterCycles = 1,
     .seed = 202},
    // Arcade: crisp ticks under a quiet bouncing ostinato, no motor.
    {.tickPeriod = 1575, .ticks = 28, .accentEvery = 2,
     .tickHz = 2000, .tickQ = 3.0, .tickDecay = 0.005,
     .airHz = 1100, .airGain = 0.12f, .airPulse = 0.7f,
     .ostinato = kArcadeOstinato, .ostinatoGain = 0.25f,
     .seed = 303},
    // A heavy drum: slower, deeper knocks and a rumbling motor.
    {.tickPeriod = 1764, .ticks = 16, .accentEvery = 4,
     .tickHz = 1100, .tickQ = 2.0, .tickDecay = 0.010,
     .humHz = 46, .humGain = 0.12f,
     .airHz = 500, .airGain = 0.25f, .airPulse = 0.5f,
     .flutter = 0.12f, .flutterCycles = 2,
     .seed = 404},
}};
// clang-format on

// A gently filtered square blip for the ostinato.
Signal Blip(double hz, double length) {
  const Signal envelope = Adsr{0.004, 0.05, 0.3, 0.04}.Render(length);
  Signal tone = Tone(Waveform::kSquare, hz, envelope.size());
  Filter(tone, FilterType::kLowPass, 2500);
  return Enveloped(std::move(tone), envelope);
}

// A sine of `cycles` whole cycles over `samples`, between 1 - depth and 1.
Signal Swell(std::size_t samples, std::size_t cycles, float depth) {
  Signal out(samples);
  for (std::size_t i = 0; i < samples; ++i) {
    const double phase =
        2.0 * std::numbers::pi * static_cast<double>(cycles * i) / static_cast<double>(samples);
    out[i] = 1.0f - depth * static_cast<float>(0.5 - 0.5 * std::cos(phase));
  }
  return out;
}

}  // namespace

std::span<const ReelLoopDesign> ReelLoopDesigns() noexcept {
  return kDesigns;
}

Signal MakeReelLoop(const ReelLoopDesign& d) {
  const std::size_t n = d.tickPeriod * d.ticks;
  Signal out(n);
  Random random(d.seed);

  // Cells passing, half a cell off the grid so that the seam falls between two of
  // them; a ring that runs past the end folds onto the start.
  for (std::size_t i = 0; i < d.ticks; ++i) {
    Signal tick =
        NoiseBurst(d.seed + i, FilterType::kBandPass, d.tickHz, d.tickQ, 0.0003, d.tickDecay);
    MixInto(tick, Struck(Waveform::kSine, d.tickHz * 0.66, 0.0005, 2 * d.tickDecay), 0, 0.4f);
    NormalizePeak(tick, 1.0f);
    const float accent = i % d.accentEvery == 0 ? 1.0f : 0.6f;
    const float jitter = 0.85f + 0.15f * static_cast<float>(random.R(0, 100)) / 100.0f;
    MixInto(out, tick, i * d.tickPeriod + d.tickPeriod / 2, accent * jitter, Edge::kWrap);
  }

  if (d.humGain > 0) {
    Signal hum = Tone(Waveform::kSaw, LoopFrequency(d.humHz, n), n);
    FilterLoop(hum, FilterType::kLowPass, 6 * d.humHz);
    MixInto(out, hum, 0, d.humGain);
  }

  // White noise needs no care at the seam: any two of its samples are unrelated anyway.
  Signal air = WhiteNoise(d.seed ^ 0xa1u, n);
  FilterLoop(air, FilterType::kBandPass, d.airHz, 0.8);
  NormalizePeak(air, 1.0f);
  Multiply(air, Swell(n, d.ticks, d.airPulse));
  MixInto(out, air, 0, d.airGain);

  if (!d.ostinato.empty()) {
    const double step = SecondsAt(n) / static_cast<double>(d.ostinato.size());
    Play(out, Arpeggio(d.ostinato, 0.0, step, 0.5 * step, d.ostinatoGain), Blip, Edge::kWrap);
  }

  if (d.flutter > 0) Multiply(out, Swell(n, d.flutterCycles, d.flutter));
  // It plays for the whole spin: keep the hiss of the clicks and the air down.
  FilterLoop(out, FilterType::kLowPass, 6000);
  NormalizePeak(out, 1.0f);
  SoftClip(out, 1.3f);
  return out;
}

}  // namespace briskal::synth
