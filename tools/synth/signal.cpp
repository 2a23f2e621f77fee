/*
 * Converts between seconds, samples and decibels, and does the arithmetic on sample buffers that
 * mixing and mastering rest on. Buffers are changed in place and keep their size; the measuring
 * functions return 0 for an empty one.
 */
#include "tools/synth/signal.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace briskal::synth {

std::size_t SamplesFor(double seconds) noexcept {
  // Rounds to the nearest sample. Negative times give 0 rather than wrapping to a huge unsigned
  // count.
  return seconds <= 0 ? 0 : static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

double SecondsAt(std::size_t sample) noexcept {
  return static_cast<double>(sample) / kSampleRate;
}

void MixInto(Signal& destination, const Signal& source, std::size_t offset, float gain, Edge edge) {
  const std::size_t size = destination.size();
  // Also keeps the modulo below from dividing by zero.
  if (size == 0) return;
  for (std::size_t i = 0; i < source.size(); ++i) {
    std::size_t at = offset + i;
    if (at >= size) {
      if (edge == Edge::kClip) break;
      // Wrapping 4 samples into a buffer of 10 from offset 8 adds to 8, 9, 0 and 1; clipping stops
      // after 9.
      at %= size;
    }
    destination[at] += gain * source[i];
  }
}

void Multiply(Signal& signal, const Signal& by) {
  const std::size_t n = std::min(signal.size(), by.size());
  for (std::size_t i = 0; i < n; ++i) signal[i] *= by[i];
  // Past the end of `by` the factor counts as zero, so a short envelope silences the rest.
  std::fill(signal.begin() + static_cast<std::ptrdiff_t>(n), signal.end(), 0.0f);
}

float Peak(const Signal& signal) noexcept {
  float peak = 0;
  for (float s : signal) peak = std::max(peak, std::abs(s));
  return peak;
}

double Mean(const Signal& signal) noexcept {
  if (signal.empty()) return 0;
  return std::accumulate(signal.begin(), signal.end(), 0.0) / static_cast<double>(signal.size());
}

double MomentaryLoudness(std::span<const float> samples) noexcept {
  if (samples.empty()) return 0;
  // A sound shorter than the window is measured over its whole length, not padded with silence.
  const std::size_t window =
      std::clamp<std::size_t>(SamplesFor(kLoudnessWindowSeconds), 1, samples.size());
  double sum = 0;
  for (std::size_t i = 0; i < window; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  double loudest = sum;
  for (std::size_t i = window; i < samples.size(); ++i) {
    // Slides the window by one sample, adding the square that enters and removing the one that
    // leaves, so the cost doesn't grow with the window.
    sum += static_cast<double>(samples[i]) * samples[i] -
           static_cast<double>(samples[i - window]) * samples[i - window];
    loudest = std::max(loudest, sum);
  }
  // The root mean square of the loudest window, as an amplitude; ToDb turns it into decibels.
  return std::sqrt(std::max(0.0, loudest) / static_cast<double>(window));
}

double ToDb(double amplitude) noexcept {
  return amplitude > 0 ? 20 * std::log10(amplitude) : -std::numeric_limits<double>::infinity();
}

double FromDb(double db) noexcept {
  return std::pow(10.0, db / 20);
}

}  // namespace briskal::synth
