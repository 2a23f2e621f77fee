#pragma once

#include "tools/synth/signal.h"

namespace briskal::synth {

// -3 dBFS: loud enough, with headroom for the mixer to add sounds together.
inline constexpr float kTargetPeak = 0.70794578f;

enum class Playback { kOnce, kLoop };

// tanh saturation scaled so that full scale stays full scale: rounds off peaks
// without the buzz of hard clipping.
void SoftClip(Signal& signal, float drive);

// Raised-cosine fades that make the first and the last sample exactly zero.
void FadeEdges(Signal& signal, double fadeInSeconds, double fadeOutSeconds);

void NormalizePeak(Signal& signal, float peak);

// The finish of every sound: rumble and DC removed, one-shots faded at both
// edges (a loop must not be, or it would dip at its seam), peak at kTargetPeak.
void Master(Signal& signal, Playback playback);

}  // namespace briskal::synth
