#pragma once

#include "tools/synth/signal.h"

namespace briskal::synth {

// -0.5 dBFS: no sound reaches the top of the 16-bit range, whatever its loudness.
inline constexpr float kPeakCeiling = 0.94406088f;

enum class Playback { kOnce, kLoop };

// tanh saturation scaled so that full scale stays full scale: rounds off peaks
// without the buzz of hard clipping.
void SoftClip(Signal& signal, float drive);

// Raised-cosine fades that make the first and the last sample exactly zero.
void FadeEdges(Signal& signal, double fadeInSeconds, double fadeOutSeconds);

// A loop turned round to begin where it crosses zero most quietly, its first
// and last samples then set to zero: it starts and stops without a step, and
// comes round its seam as before.
void StartAtZeroCrossing(Signal& signal);

void NormalizePeak(Signal& signal, float peak);

// A peak limiter: the gain dips smoothly ahead of every peak above `ceiling`
// (2 ms) and recovers over 60 ms, so that a loud sound keeps its loudness
// without its peaks.
void Limit(Signal& signal, float ceiling);

// The finish of every sound: rumble and DC removed, one-shots faded at both
// edges (a loop must not be, or it would dip at its seam, so it is turned to
// start on a zero crossing instead), then brought to `loudnessDb` (momentary,
// dBFS) with its peaks held under kPeakCeiling.
void Master(Signal& signal, Playback playback, double loudnessDb);

}  // namespace briskal::synth
