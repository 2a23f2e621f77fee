/*
 * Shapes level and edges in place. Master runs the steps in an order that matters: rumble and mean
 * are removed before the edges are zeroed, since a later shift would lift them off zero again, and
 * loudness is set last, when nothing else will change it.
 */
#include "tools/synth/mastering.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "tools/synth/filter.h"

namespace briskal::synth {

void SoftClip(Signal& signal, float drive) {
  if (drive <= 0) return;
  // Makes an input of 1 come out as 1. With a drive of 1.5, an input of 0.5 comes out at about
  // 0.70.
  const float scale = 1.0f / std::tanh(drive);
  for (float& s : signal) s = scale * std::tanh(drive * s);
}

void FadeEdges(Signal& signal, double fadeInSeconds, double fadeOutSeconds) {
  const std::size_t n = signal.size();
  if (n == 0) return;
  const auto fade = [&](std::size_t length, auto index) {
    // At least one sample, so even a fade of zero seconds sets the edge sample to zero.
    length = std::clamp<std::size_t>(length, 1, n);
    for (std::size_t i = 0; i < length; ++i) {
      const double w = 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) /
                                            static_cast<double>(length));
      signal[index(i)] *= static_cast<float>(w);
    }
  };
  fade(SamplesFor(fadeInSeconds), [](std::size_t i) { return i; });
  fade(SamplesFor(fadeOutSeconds), [n](std::size_t i) { return n - 1 - i; });
}

void NormalizePeak(Signal& signal, float peak) {
  const float current = Peak(signal);
  if (current <= 0) return;
  const float gain = peak / current;
  for (float& s : signal) s *= gain;
}

void StartAtZeroCrossing(Signal& signal) {
  const std::size_t n = signal.size();
  if (n < 2) return;
  std::size_t best = 0;
  float quietest = INFINITY;
  for (std::size_t k = 0; k < n; ++k) {
    // The sample before the first is the last one, so the seam itself is a candidate too.
    const float before = signal[(k + n - 1) % n], at = signal[k];
    // No sign change here. If there is none anywhere, `best` stays 0 and the loop isn't turned.
    if ((before < 0) == (at < 0)) continue;
    if (const float step = std::abs(before) + std::abs(at); step < quietest) {
      quietest = step;
      best = k;
    }
  }
  std::rotate(signal.begin(), signal.begin() + static_cast<std::ptrdiff_t>(best), signal.end());
  signal.front() = 0;
  signal.back() = 0;
}

void Limit(Signal& signal, float ceiling) {
  const std::size_t n = signal.size();
  if (n == 0 || ceiling <= 0) return;
  const std::size_t ahead = std::max<std::size_t>(1, SamplesFor(0.002));
  const float attackStep = 1.0f / static_cast<float>(ahead);
  const auto release = static_cast<float>(1 - std::exp(-1.0 / (0.06 * kSampleRate)));
  // The gain each sample needs, ramped down ahead of each peak (a backward
  // pass), then let back up slowly (a forward pass); never above the need.
  std::vector<float> gain(n);
  for (std::size_t i = 0; i < n; ++i) {
    const float level = std::abs(signal[i]);
    gain[i] = level > ceiling ? ceiling / level : 1.0f;
  }
  // Backwards, the gain may rise by at most one step per sample, a full 0 to 1 taking 2 ms. A peak
  // that needs 0.5 therefore starts its dip 1 ms early.
  for (std::size_t i = n - 1; i-- > 0;) gain[i] = std::min(gain[i], gain[i + 1] + attackStep);
  float g = gain[0];
  for (std::size_t i = 0; i < n; ++i) {
    // Each sample closes a fixed fraction of the gap to 1, about 63% of it in 60 ms, while the
    // minimum keeps the gain at or below what the peaks allow.
    g = std::min(gain[i], g + (1 - g) * release);
    signal[i] *= g;
  }
}

void Master(Signal& signal, Playback playback, double loudnessDb) {
  constexpr double kRumbleHz = 25.0;
  if (playback == Playback::kLoop) {
    FilterLoop(signal, FilterType::kHighPass, kRumbleHz);
  } else {
    Filter(signal, FilterType::kHighPass, kRumbleHz);
  }
  const auto mean = static_cast<float>(Mean(signal));
  for (float& s : signal) s -= mean;
  if (playback == Playback::kOnce)
    FadeEdges(signal, 0.001, 0.008);
  else
    StartAtZeroCrossing(signal);

  // Gain up to the loudness, peaks limited, a few times over: limiting takes
  // a little loudness away, which the next pass gives back.
  const double target = FromDb(loudnessDb);
  for (int pass = 0; pass < 4; ++pass) {
    const double loudness = MomentaryLoudness(signal);
    // Silence can't be brought to a loudness, and the division below would fail on it.
    if (loudness <= 0) return;
    const auto gain = static_cast<float>(target / loudness);
    for (float& s : signal) s *= gain;
    // The gain has just met the target and no peak needs limiting, so further passes would change
    // nothing.
    if (Peak(signal) <= kPeakCeiling) return;
    Limit(signal, kPeakCeiling);
  }
  // Limit already holds the peaks to the ceiling, so this only catches rounding.
  if (Peak(signal) > kPeakCeiling) NormalizePeak(signal, kPeakCeiling);
}

}  // namespace briskal::synth
