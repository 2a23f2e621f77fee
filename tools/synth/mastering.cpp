#include "tools/synth/mastering.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/synth/filter.h"

namespace briskal::synth {

void SoftClip(Signal& signal, float drive) {
  if (drive <= 0) return;
  const float scale = 1.0f / std::tanh(drive);
  for (float& s : signal) s = scale * std::tanh(drive * s);
}

void FadeEdges(Signal& signal, double fadeInSeconds, double fadeOutSeconds) {
  const std::size_t n = signal.size();
  if (n == 0) return;
  const auto fade = [&](std::size_t length, auto index) {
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

void Master(Signal& signal, Playback playback) {
  constexpr double kRumbleHz = 25.0;
  if (playback == Playback::kLoop) {
    FilterLoop(signal, FilterType::kHighPass, kRumbleHz);
  } else {
    Filter(signal, FilterType::kHighPass, kRumbleHz);
  }
  const auto mean = static_cast<float>(Mean(signal));
  for (float& s : signal) s -= mean;
  if (playback == Playback::kOnce) FadeEdges(signal, 0.001, 0.008);
  NormalizePeak(signal, kTargetPeak);
}

}  // namespace briskal::synth
