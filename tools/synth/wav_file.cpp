/*
 * Builds the complete WAV image in memory, header first and then the samples as 16-bit integers,
 * and writes it to disk in one go. The arguments are checked before the file is opened, so a
 * rejected call leaves an existing file untouched.
 */
#include "tools/synth/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <string>

#include "tools/synth/signal.h"

namespace briskal::synth {

bool WriteWav(const std::filesystem::path& path, std::span<const float> samples, int channels) {
  constexpr std::uint32_t kBytesPerSample = 2;
  // The RIFF size field holds 36 + dataBytes in 32 bits, so the data must leave room for those 36
  // bytes.
  constexpr std::uint64_t kLargestData = std::numeric_limits<std::uint32_t>::max() - 36;
  if (channels < 1 || samples.size() % static_cast<std::size_t>(channels) != 0) return false;
  if (samples.size() * kBytesPerSample > kLargestData) return false;

  std::string bytes;
  const auto put = [&bytes](std::uint32_t value, int width) {  // little-endian
    for (int i = 0; i < width; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
  };
  const auto tag = [&bytes](const char* fourcc) { bytes.append(fourcc, 4); };
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
  const auto blockAlign = static_cast<std::uint32_t>(channels) * kBytesPerSample;

  tag("RIFF");
  put(36 + dataBytes, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);  // size of the PCM format block
  put(1, 2);   // PCM
  put(static_cast<std::uint32_t>(channels), 2);
  put(kSampleRate, 4);
  put(kSampleRate * blockAlign, 4);  // bytes per second
  put(blockAlign, 2);
  put(8 * kBytesPerSample, 2);  // bits per sample
  tag("data");
  put(dataBytes, 4);
  for (float s : samples) {
    // NaN and infinities become silence; only finite values are clamped. Scaling by 32767 keeps
    // the range symmetric: -1 gives -32767 and 0.5 gives 16384.
    const float sample = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    const long value = std::lround(sample * 32767.0f);
    put(static_cast<std::uint32_t>(static_cast<std::int16_t>(value)) & 0xffffu, 2);
  }

  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open or write leaves the stream in a failed state, so this one test covers them too.
  return static_cast<bool>(file.flush());
}

}  // namespace briskal::synth
