/*
 * Checks the oscillators by measuring what they produce: pitch by counting zero crossings, single
 * harmonics by correlating with one frequency, level by peak and mean. The signal lengths are
 * chosen so that the counts are easy to predict, such as one second for a count that equals the
 * frequency in Hz. Loop frequencies, noise and the conversion of notes to pitch are compared with
 * known values.
 */
#include "tools/synth/oscillator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace briskal::synth {
namespace {

int RisingZeroCrossings(const Signal& s) {
  int count = 0;
  // A start at exactly zero is not counted, as no negative sample comes before it, so a count may
  // be one short of the number of cycles.
  for (std::size_t i = 1; i < s.size(); ++i) count += (s[i - 1] < 0 && s[i] >= 0) ? 1 : 0;
  return count;
}

// Magnitude of one frequency in `s`, as a fraction of a full-scale sine's.
double Magnitude(const Signal& s, double hz) {
  std::complex<double> sum;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (s.size() - 1));  // Hann
    sum += w * s[i] * std::polar(1.0, -2 * std::numbers::pi * hz * SecondsAt(i));
  }
  // A full-scale sine correlates to half the sample count, and the Hann window, whose mean is one
  // half, halves that again. Multiplying by 4 / size brings it back to 1.
  return 4 * std::abs(sum) / static_cast<double>(s.size());
}

TEST(OscillatorTest, EveryWaveformRunsAtItsFrequencyWithinFullScale) {
  for (Waveform waveform :
       {Waveform::kSine, Waveform::kTriangle, Waveform::kSaw, Waveform::kSquare}) {
    SCOPED_TRACE(static_cast<int>(waveform));
    // 441 Hz is exactly 100 samples a cycle at 44100 Hz, so one second holds whole cycles and the
    // mean should vanish.
    const Signal s = Tone(waveform, 441, kSampleRate, 0.25);
    EXPECT_NEAR(RisingZeroCrossings(s), 441, 1);
    EXPECT_LE(Peak(s), 1.05f);
    EXPECT_GE(Peak(s), 0.95f);
    EXPECT_NEAR(Mean(s), 0.0, 0.01);
  }
}

TEST(OscillatorTest, SawAndSquareKeepHarmonicsAboveNyquistFromFoldingBack) {
  // The 10th harmonic of 2900 Hz would fold to 44100 - 29000 = 15100 Hz; a naive
  // saw puts it there at -20 dB of the fundamental.
  const Signal saw = Tone(Waveform::kSaw, 2900, 8192);
  // A ratio of 0.03 is about -30 dB, some 10 dB below what a naive saw would show here.
  EXPECT_LT(Magnitude(saw, 15100) / Magnitude(saw, 2900), 0.03);
  // For the square the 9th harmonic folds to 44100 - 26100 = 18000 Hz, naively at -19 dB.
  const Signal square = Tone(Waveform::kSquare, 2900, 8192);
  EXPECT_LT(Magnitude(square, 18000) / Magnitude(square, 2900), 0.03);
}

TEST(OscillatorTest, GlideEndsAtItsTargetPitch) {
  const Signal s = Glide(Waveform::kSine, 2000, 500, 0.1, SamplesFor(1.1));
  // Cuts off the 0.1 s of the glide. One second remains, so the crossings counted equal the pitch
  // in Hz.
  const Signal held(s.begin() + static_cast<std::ptrdiff_t>(SamplesFor(0.1)), s.end());
  EXPECT_NEAR(RisingZeroCrossings(held), 500, 2);
}

TEST(OscillatorTest, LoopFrequencyFitsWholeCyclesIntoTheLoop) {
  struct Case {
    double hz;
    std::size_t loop;
    double expected;
  };
  // 35280 samples are 0.8 s, in which 58 Hz makes 46.4 cycles; rounded to 46 that is 57.5 Hz. 0.2
  // Hz would round to no cycle in one second and is raised to one. 1000 Hz makes 22.7 cycles in
  // 1000 samples, rounded to 23.
  const Case cases[] = {
      {58, 35280, 57.5}, {440, 44100, 440}, {0.2, 44100, 1}, {1000, 1000, 23 * 44.1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hz);
    const double f = LoopFrequency(c.hz, c.loop);
    EXPECT_NEAR(f, c.expected, 1e-9);
  }
  const std::size_t loop = 35280;
  // One sample more than the loop: the extra one is where the next round begins, so it must equal
  // the first.
  const Signal s = Tone(Waveform::kSine, LoopFrequency(58, loop), loop + 1);
  EXPECT_NEAR(s[loop], s[0], 1e-6);
}

TEST(OscillatorTest, NoiseIsRepeatableBySeedAndCentred) {
  const Signal a = WhiteNoise(5, 50000);
  EXPECT_EQ(a, WhiteNoise(5, 50000));
  EXPECT_NE(a, WhiteNoise(6, 50000));
  EXPECT_TRUE(std::all_of(a.begin(), a.end(), [](float s) { return s >= -1 && s < 1; }));
  EXPECT_NEAR(Mean(a), 0.0, 0.01);
}

TEST(OscillatorTest, MidiNotesAreEqualTemperedOnA440) {
  EXPECT_DOUBLE_EQ(MidiToHz(69), 440);
  EXPECT_DOUBLE_EQ(MidiToHz(81), 880);
  // Note 60 lies nine semitones below 69: 440 * 2^(-9/12) = 261.626.
  EXPECT_NEAR(MidiToHz(60), 261.626, 0.001);
}

}  // namespace
}  // namespace briskal::synth
