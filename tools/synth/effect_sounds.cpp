/*
 * Each recipe allocates a silent buffer of fixed length, then adds short layers to it at sample
 * offsets: enveloped tones, filtered noise bursts and bells. Mixing never lengthens that buffer,
 * so its length has to cover the layer that ends last. Filtering or saturation of the sum comes
 * after the mixing, because it has to act on all layers together. The noise seeds are constants,
 * so a recipe gives the same samples on every run.
 */
#include "tools/synth/effect_sounds.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "tools/synth/envelope.h"
#include "tools/synth/filter.h"
#include "tools/synth/layers.h"
#include "tools/synth/mastering.h"
#include "tools/synth/oscillator.h"
#include "tools/synth/sequencer.h"

namespace briskal::synth {

Signal MakeButtonSound() {
  Signal out(SamplesFor(0.07));
  // Built first because its size, 0.061 s of samples, decides how long the glide is rendered. The
  // pitch reaches 480 Hz after 0.025 s and holds there under the rest of the fall.
  const Signal popEnvelope = Strike(0.001, 0.06);
  MixInto(out, Enveloped(Glide(Waveform::kSine, 1400, 480, 0.025, popEnvelope.size()), popEnvelope),
          0, 1.0f);
  MixInto(out, Struck(Waveform::kSine, 240, 0.002, 0.045), 0, 0.35f);
  MixInto(out, NoiseBurst(11, FilterType::kBandPass, 3200, 1.2, 0.0005, 0.008), 0, 0.6f);
  // Round the edge of the click off; this is a touch, not a snap.
  Filter(out, FilterType::kLowPass, 7000);
  return out;
}

Signal MakeStopSound() {
  Signal out(SamplesFor(0.32));
  const Signal thumpEnvelope = Strike(0.001, 0.09);
  MixInto(out,
          Enveloped(Glide(Waveform::kSine, 180, 95, 0.04, thumpEnvelope.size()), thumpEnvelope), 0,
          0.8f);
  // The housing's hollow "thock", which small speakers still carry.
  MixInto(out, Struck(Waveform::kSine, 330, 0.001, 0.07), 0, 0.5f);
  // A Q of 4 at 450 Hz passes a band only about 112 Hz wide, so little of the noise's energy is
  // left and the layer needs a gain well above 1 to be heard.
  MixInto(out, NoiseBurst(23, FilterType::kBandPass, 450, 4.0, 0.0005, 0.05), 0, 3.0f);
  MixInto(out, NoiseBurst(21, FilterType::kLowPass, 2500, 0.9, 0.0005, 0.02), 0, 1.5f);
  MixInto(out, NoiseBurst(22, FilterType::kBandPass, 4000, 2.0, 0.0003, 0.006), 0, 0.7f);
  // Inharmonic partials of a small steel part; the upper ones die first.
  constexpr std::array<Partial, 3> kRing{
      {{1.0, 0.07f, 1.0}, {2.32, 0.035f, 0.7}, {4.25, 0.015f, 0.5}}};
  // The fundamental rings for 0.28 s, so with the 3 ms delay it still ends inside the 0.32 s
  // buffer. The upper partials, near 2738 and 5015 Hz, last 0.196 and 0.14 s.
  MixInto(out, Bell(1180, kRing, 0.28), SamplesFor(0.003), 1.0f);
  // Has to come before the saturation: how hard SoftClip bends a sample depends on its level, and
  // with the peak at 1 the result peaks at 1 as well.
  NormalizePeak(out, 1.0f);
  SoftClip(out, 1.5f);
  return out;
}

namespace {

// The arpeggio's lead: a square for brightness, a sine an octave up for sparkle,
// a triangle for body, tamed by a low-pass.
Signal Lead(double hz, double length) {
  // `length` is only the held time; the release adds 0.08 s. A 0.07 s note is let go while still
  // decaying, at a level of about 0.39, and fades from there.
  const Signal envelope = Adsr{0.003, 0.12, 0.35, 0.08}.Render(length);
  const std::size_t n = envelope.size();
  Signal tone(n);
  MixInto(tone, Tone(Waveform::kSquare, hz, n), 0, 0.45f);
  MixInto(tone, Tone(Waveform::kSine, 2 * hz, n), 0, 0.3f);
  MixInto(tone, Tone(Waveform::kTriangle, hz, n), 0, 0.4f);
  Filter(tone, FilterType::kLowPass, 5000);
  return Enveloped(std::move(tone), envelope);
}

Signal Chime(double hz, double decay) {
  constexpr std::array<Partial, 3> kPartials{
      {{1.0, 1.0f, 1.0}, {2.0, 0.35f, 0.45}, {3.01, 0.12f, 0.3}}};
  return Bell(hz, kPartials, decay);
}

}  // namespace

Signal MakeWinSound() {
  // The bells end last, at 0.40 + 0.7 = 1.10 s. Lengthen the buffer along with any later or longer
  // layer.
  Signal out(SamplesFor(1.15));
  constexpr double kLand = 0.40;                      // the arpeggio lands on the chord here
  constexpr std::array kRun{72, 76, 79, 84, 88, 91};  // C major, two octaves up
  Play(out, Arpeggio(kRun, 0.0, 0.06, 0.07), Lead);

  constexpr std::array kChord{72, 76, 79};
  // A step of 0 starts all three notes together. The last run note starts at 0.30 s and sounds
  // until 0.45 s, so it overlaps the chord.
  Play(out, Arpeggio(kChord, kLand, 0.0, 0.35, 0.5f), Lead);
  constexpr std::array kBells{84, 88, 91, 96};
  // The note length is 0 because the voice ignores it; the ring time comes from the decay given to
  // Chime.
  Play(out, Arpeggio(kBells, kLand, 0.0, 0.0, 0.45f),
       [](double hz, double) { return Chime(hz, 0.7); });
  MixInto(out, Struck(Waveform::kTriangle, MidiToHz(48), 0.005, 0.6), SamplesFor(kLand), 0.7f);

  constexpr std::array kSparkle{91, 96, 100, 103, 100, 96};
  Play(out, Arpeggio(kSparkle, kLand + 0.1, 0.07, 0.0, 0.22f),
       [](double hz, double) { return Chime(hz, 0.15); });

  NormalizePeak(out, 1.0f);
  SoftClip(out, 1.2f);
  return out;
}

Signal MakeAdjustSound() {
  constexpr double kWhoosh = 0.17;
  Signal out(SamplesFor(0.2));
  Signal noise = WhiteNoise(31, SamplesFor(kWhoosh));
  Biquad sweep(FilterType::kBandPass, 500, 2.0);
  for (std::size_t i = 0; i < noise.size(); ++i) {
    const double t = SecondsAt(i);
    // Exponential sweep from 500 to 2400 Hz, equal ratios in equal times: halfway, at 0.085 s, the
    // centre is about 1095 Hz. Retuning leaves the filter's state alone, so the steps don't click.
    sweep.Tune(500 * std::pow(2400.0 / 500.0, t / kWhoosh), 2.0);
    // Squared below, this starts and ends at zero with no sudden change of slope, so the whoosh
    // has no audible edges.
    const double swell = std::sin(std::numbers::pi * t / kWhoosh);
    noise[i] = static_cast<float>(swell * swell) * sweep.Process(noise[i]);
  }
  MixInto(out, noise, 0, 1.0f);
  const std::size_t tick = SamplesFor(0.12);
  MixInto(out, NoiseBurst(32, FilterType::kBandPass, 2600, 3.0, 0.0003, 0.012), tick, 2.5f);
  MixInto(out, Struck(Waveform::kSine, 1750, 0.0005, 0.035), tick, 0.4f);
  Filter(out, FilterType::kLowPass, 8000);
  return out;
}

Signal MakeCreditSound() {
  constexpr double kSecond = 0.02;  // the second, higher note enters here
  // Exactly the second note's start plus its decay, 0.02 + 0.065 s. It stays below the 0.1 s
  // between two counting steps, so successive tings don't overlap.
  Signal out(SamplesFor(0.085));
  constexpr std::array<Partial, 2> kFirst{{{1.0, 1.0f, 1.0}, {2.0, 0.2f, 0.6}}};
  const Signal first = Bell(MidiToHz(88), kFirst, 0.03);  // E6
  MixInto(out, first, 0, 0.7f);
  constexpr std::array<Partial, 3> kSecondPartials{
      {{1.0, 1.0f, 1.0}, {2.0, 0.15f, 0.6}, {2.76, 0.06f, 0.4}}};
  MixInto(out, Bell(MidiToHz(95), kSecondPartials, 0.065), SamplesFor(kSecond), 1.0f);  // B6
  return out;
}

}  // namespace briskal::synth
