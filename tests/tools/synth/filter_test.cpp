/*
 * Measures the filters from outside, by the level of a signal before and after, without looking at
 * coefficients. One test sends sines below, at and above a cutoff of 1000 Hz and checks the gain
 * in dB. The other checks that the filter for loops gives what the plain filter settles to when
 * the loop is repeated.
 */
#include "tools/synth/filter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tools/synth/oscillator.h"

namespace briskal::synth {
namespace {

// The range starts at `from` so that a caller can skip the settling of a filter. `from` must be
// below the size, or the mean divides by zero.
double Rms(const Signal& s, std::size_t from) {
  double sum = 0;
  for (std::size_t i = from; i < s.size(); ++i) sum += s[i] * s[i];
  return std::sqrt(sum / static_cast<double>(s.size() - from));
}

// Steady-state gain in dB of a filter for a sine of `hz`.
double GainDb(FilterType type, double cutoff, double q, double hz) {
  Signal s = Tone(Waveform::kSine, hz, kSampleRate / 4);
  // The level going in has to be taken first, since Filter overwrites the signal. Both levels use
  // the second half, after the filter's response to the sudden start has died away.
  const double in = Rms(s, s.size() / 2);
  Filter(s, type, cutoff, q);
  return 20 * std::log10(Rms(s, s.size() / 2) / in);
}

TEST(FilterTest, PassesAndStopsWhereItShould) {
  struct Case {
    FilterType type;
    double q;
    double probe;
    double minDb, maxDb;
  };
  // A Butterworth filter is 3 dB down at its cutoff, and one of second order is about 40 dB down a
  // decade away, hence the limit of -38. For the band pass with q 2 a decade off, the gain is 1 /
  // sqrt(1 + (2 * 9.9)^2), about -26 dB.
  const Case cases[] = {
      {FilterType::kLowPass, kButterworthQ, 100, -0.2, 0.2},
      {FilterType::kLowPass, kButterworthQ, 1000, -3.3, -2.7},
      {FilterType::kLowPass, kButterworthQ, 10000, -100, -38},
      {FilterType::kHighPass, kButterworthQ, 100, -100, -38},
      {FilterType::kHighPass, kButterworthQ, 1000, -3.3, -2.7},
      {FilterType::kHighPass, kButterworthQ, 10000, -0.2, 0.2},
      {FilterType::kBandPass, 2.0, 1000, -0.2, 0.2},
      {FilterType::kBandPass, 2.0, 100, -100, -25},
      {FilterType::kBandPass, 2.0, 10000, -100, -25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.type) << " at " << c.probe << " Hz");
    const double gain = GainDb(c.type, 1000, c.q, c.probe);
    EXPECT_GE(gain, c.minDb);
    EXPECT_LE(gain, c.maxDb);
  }
}

TEST(FilterTest, FilteredLoopIsTheSteadyStateOfTheLoopPlayingRound) {
  // Filtering three copies in a row from rest reaches the steady state in the
  // middle copy; a filtered loop must be exactly that, seam included.
  const Signal loop = WhiteNoise(9, 4410);
  for (FilterType type : {FilterType::kLowPass, FilterType::kHighPass, FilterType::kBandPass}) {
    SCOPED_TRACE(static_cast<int>(type));
    Signal three;
    for (int i = 0; i < 3; ++i) three.insert(three.end(), loop.begin(), loop.end());
    // At 300 Hz and q 2 the ringing decays by about e^-47 within the 0.1 s of one copy, so nothing
    // of the start from rest is left in the second.
    Filter(three, type, 300, 2.0);
    Signal once = loop;
    FilterLoop(once, type, 300, 2.0);
    for (std::size_t i = 0; i < loop.size(); ++i)
      ASSERT_NEAR(once[i], three[loop.size() + i], 1e-5);
  }
}

}  // namespace
}  // namespace briskal::synth
