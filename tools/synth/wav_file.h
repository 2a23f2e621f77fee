#pragma once

#include <filesystem>
#include <span>

namespace briskal::synth {

// Writes a canonical 44-byte-header WAV file of 16-bit PCM at kSampleRate.
// `samples` are at full scale +-1 and interleaved when `channels` > 1; beyond
// full scale they are clamped. False when the file could not be written whole.
[[nodiscard]] bool WriteWav(const std::filesystem::path& path, std::span<const float> samples,
                            int channels = 1);

}  // namespace briskal::synth
