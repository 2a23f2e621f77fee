#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace briskal::synth {

inline constexpr int kSampleRate = 44100;

// Mono samples, full scale at +-1.
using Signal = std::vector<float>;

[[nodiscard]] std::size_t SamplesFor(double seconds) noexcept;
[[nodiscard]] double SecondsAt(std::size_t sample) noexcept;

// How a source that runs past the end of the destination is placed: cut off, or
// folded back onto the start so that a loop stays seamless.
enum class Edge { kClip, kWrap };

void MixInto(Signal& destination, const Signal& source, std::size_t offset, float gain,
             Edge edge = Edge::kClip);

// Sample-wise product, e.g. a signal by its envelope.
void Multiply(Signal& signal, const Signal& by);

[[nodiscard]] float Peak(const Signal& signal) noexcept;
[[nodiscard]] double Mean(const Signal& signal) noexcept;

// How loud a sound is heard: the RMS of its loudest 100 ms (of all of it when
// shorter), so that a click and a jingle compare fairly.
inline constexpr double kLoudnessWindowSeconds = 0.1;
[[nodiscard]] double MomentaryLoudness(std::span<const float> samples) noexcept;
// Amplitude to decibels of full scale, and back.
[[nodiscard]] double ToDb(double amplitude) noexcept;
[[nodiscard]] double FromDb(double db) noexcept;

}  // namespace briskal::synth
