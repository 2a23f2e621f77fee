/*
 * Checks the steps that turn raw tones into finished sounds: mixing, soft clipping, limiting,
 * mastering and placing notes in time. The functions change a signal in place, so the tests build
 * one, pass it through and inspect the result. Mastering is tried on a one-shot, on a loop and on
 * a sound whose peaks stand in the way of the loudness asked for. The sequencer is tested with a
 * voice that returns a constant, which makes timing and velocity readable from the output.
 */
#include "tools/synth/signal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "tools/synth/layers.h"
#include "tools/synth/mastering.h"
#include "tools/synth/oscillator.h"
#include "tools/synth/sequencer.h"

namespace briskal::synth {
namespace {

TEST(SignalTest, MixClipsOrWrapsPastTheEnd) {
  struct Case {
    Edge edge;
    std::size_t offset;
    Signal expected;
  };
  // With gain 2 the source adds 2, 4, 6. Wrapped from offset 3 in four samples, the 2 lands at
  // index 3 and the rest at 0 and 1. Offset 6 is taken as 6 mod 4 = 2.
  const Case cases[] = {
      {Edge::kClip, 0, {2, 4, 6, 0}},
      {Edge::kClip, 3, {0, 0, 0, 2}},
      {Edge::kWrap, 3, {4, 6, 0, 2}},
      {Edge::kWrap, 6, {6, 0, 2, 4}},  // an offset beyond the end wraps too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    Signal out(4);
    MixInto(out, {1, 2, 3}, c.offset, 2.0f, c.edge);
    EXPECT_EQ(out, c.expected);
  }
  Signal empty;
  // An empty target has no position to wrap to, and a remainder by its size would divide by zero,
  // so it must be left as it is.
  MixInto(empty, {1, 2}, 0, 1.0f, Edge::kWrap);
  EXPECT_TRUE(empty.empty());
}

TEST(SignalTest, SoftClipRoundsPeaksButKeepsFullScaleAndOrder) {
  Signal s{-1.0f, -0.5f, 0.0f, 0.1f, 0.5f, 1.0f};
  SoftClip(s, 2.0f);
  EXPECT_FLOAT_EQ(s.front(), -1.0f);
  EXPECT_FLOAT_EQ(s.back(), 1.0f);
  EXPECT_FLOAT_EQ(s[2], 0.0f);
  EXPECT_GT(s[4], 0.5f);  // quiet parts come up, loud ones are held in
  for (std::size_t i = 1; i < s.size(); ++i) EXPECT_GT(s[i], s[i - 1]);
}

TEST(SignalTest, MasteringAOneShotCentresFadesAndSetsTheLoudness) {
  Signal s = Tone(Waveform::kSine, 300, 4410);
  // Without the fade the first sample would be about 0.2, so the exact zeros below can't come from
  // the sine itself.
  for (float& x : s) x = 0.3f * x + 0.2f;  // offset, and loud at both edges
  Master(s, Playback::kOnce, -20);
  EXPECT_EQ(s.front(), 0.0f);
  EXPECT_EQ(s.back(), 0.0f);
  EXPECT_NEAR(ToDb(MomentaryLoudness(s)), -20, 0.05);
  EXPECT_NEAR(Mean(s), 0.0, 1e-3);
}

TEST(SignalTest, MasteringALoopStartsAndEndsAtZeroAndComesRoundSmoothly) {
  const std::size_t loop = 4410;
  // The frequency is fitted to the loop first, so that the tone already joins up and a step at the
  // seam could come only from mastering.
  Signal s = Tone(Waveform::kSine, LoopFrequency(300, loop), loop);
  for (float& x : s) x = 0.3f * x + 0.2f;
  Master(s, Playback::kLoop, -20);
  EXPECT_NEAR(ToDb(MomentaryLoudness(s)), -20, 0.05);
  EXPECT_NEAR(Mean(s), 0.0, 1e-3);
  EXPECT_EQ(s.front(), 0.0f);
  EXPECT_EQ(s.back(), 0.0f);
  // Turned to a zero crossing, not faded: round the seam the steps are those
  // of the sine anywhere else.
  float largest = 0;
  for (std::size_t i = 1; i < loop; ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
  EXPECT_LE(std::abs(s[1] - s[0]), largest);
  EXPECT_LE(std::abs(s[loop - 1] - s[loop - 2]), largest);
  // A fade or a run of zeros could also pass the checks above, so at least one neighbour of the
  // ends must still sound.
  EXPECT_GT(std::abs(s[1]) + std::abs(s[loop - 2]), 0.0f);
}

TEST(SignalTest, MasteringLouderThanThePeaksAllowLimitsThem) {
  Signal s(SamplesFor(0.5), 0.0f);
  MixInto(s, Tone(Waveform::kSine, 440, s.size()), 0, 0.1f);
  // The short spike is far louder than the tone of 0.1 beneath it. Raising the whole to -6 dB
  // would push the spike over the ceiling, so the limiter has to act.
  MixInto(s, Struck(Waveform::kSine, 880, 0.001, 0.05), SamplesFor(0.2), 1.0f);  // a spike
  Master(s, Playback::kOnce, -6);
  EXPECT_LE(Peak(s), kPeakCeiling);
  // The tolerance is 1 dB, not the 0.05 used above, because holding the peaks down also takes away
  // a little loudness.
  EXPECT_NEAR(ToDb(MomentaryLoudness(s)), -6, 1.0) << "the loudness is kept";
}

TEST(SignalTest, TheLimiterHoldsPeaksAndLeavesQuietPartsAlone) {
  Signal s(SamplesFor(0.4));
  // A burst of amplitude 2 between 0.1 and 0.12 s, four times the limit used below, inside a tone
  // of 0.2 that needs no limiting.
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = (i > SamplesFor(0.1) && i < SamplesFor(0.12) ? 2.0f : 0.2f) *
           static_cast<float>(std::sin(0.05 * static_cast<double>(i)));
  const Signal before = s;
  Limit(s, 0.5f);
  EXPECT_LE(Peak(s), 0.5f);
  EXPECT_FLOAT_EQ(s[SamplesFor(0.05)], before[SamplesFor(0.05)]) << "before the attack";
  EXPECT_NEAR(s.back(), before.back(), 0.01f * 0.2f) << "recovered to within 1 %";
}

TEST(SequencerTest, ArpeggioSpacesNotesAndPlayPlacesThemWithVelocity) {
  constexpr std::array pitches{60, 64, 67};
  // Start 0.1, spacing 0.05, length 0.02 and velocity 0.5, so the notes begin at 0.1, 0.15 and
  // 0.2.
  const auto notes = Arpeggio(pitches, 0.1, 0.05, 0.02, 0.5f);
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_DOUBLE_EQ(notes[2].start, 0.2);
  EXPECT_EQ(notes[1].pitch, 64);
  EXPECT_DOUBLE_EQ(notes[1].length, 0.02);

  std::vector<double> heard;
  // Records the pitch it is asked for in Hz and returns a constant 1, so that an output sample
  // equals the velocity of the note sounding there.
  const Voice probe = [&heard](double hz, double length) {
    heard.push_back(hz);
    return Signal(SamplesFor(length), 1.0f);
  };
  // The last note covers 0.2 to 0.22 s, 0.01 s longer than this signal, so its tail has to wrap to
  // the start.
  Signal out(SamplesFor(0.21));
  Play(out, notes, probe, Edge::kWrap);
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_NEAR(heard[0], 261.63, 0.01);
  EXPECT_FLOAT_EQ(out[SamplesFor(0.1)], 0.5f);
  EXPECT_FLOAT_EQ(out[SamplesFor(0.1) - 1], 0.0f);
  // 0.13 s lies in the gap between the first note's end at 0.12 and the second's start at 0.15.
  EXPECT_FLOAT_EQ(out[SamplesFor(0.13)], 0.0f);
  // The last note runs past the end and comes round to the start.
  EXPECT_FLOAT_EQ(out[0], 0.5f);
}

}  // namespace
}  // namespace briskal::synth
