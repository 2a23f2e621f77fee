/*
 * Parses a WAV file held in memory into its format fields and 16-bit samples. ReadWav loads the
 * bytes, checks the RIFF frame and then steps from chunk to chunk, decoding numbers through
 * LittleEndian. Failures come back as nullopt, so a caller must test the result before using it.
 */
#pragma once

// Reads WAV files back for the tests, on its own, without the writer's code: a
// fault shared by writer and reader would otherwise go unseen.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace briskal::synth::testing {

struct WavData {
  int format = 0;
  int channels = 0;
  int sampleRate = 0;
  int byteRate = 0;
  int blockAlign = 0;
  int bitsPerSample = 0;
  std::vector<std::int16_t> samples;  // interleaved

  [[nodiscard]] double Seconds() const {
    // Samples are divided by channels to get frames, then by the rate. The cast comes first so
    // that neither division is done in integers. Both divisors must be nonzero.
    return static_cast<double>(samples.size()) / channels / sampleRate;
  }
};

[[nodiscard]] inline std::optional<std::string> ReadBytes(const std::filesystem::path& path) {
  // Binary mode keeps Windows from translating line ends, which would alter sample bytes and the
  // file's length.
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// The caller makes sure that `at` + `width` lies within the bytes, as no range is checked here.
// The width may be at most 4.
[[nodiscard]] inline std::uint32_t LittleEndian(const std::string& bytes, std::size_t at,
                                                int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) {
    // Starts with the highest byte: 44 AC in the file gives 0xAC, then 0xAC44 = 44100. The cast to
    // unsigned char stops bytes from 0x80 up from being sign-extended over the others.
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

// Walks the RIFF chunks; nullopt for anything that is not 16-bit PCM WAV.
[[nodiscard]] inline std::optional<WavData> ReadWav(const std::filesystem::path& path) {
  const auto bytes = ReadBytes(path);
  // The length is tested first, so the reads after it stay in range. The size field must match the
  // file exactly, which turns away files cut short or with bytes added at the end.
  if (!bytes || bytes->size() < 12 || bytes->compare(0, 4, "RIFF") != 0 ||
      bytes->compare(8, 4, "WAVE") != 0 || LittleEndian(*bytes, 4, 4) + 8 != bytes->size()) {
    return std::nullopt;
  }
  WavData wav;
  bool haveFormat = false, haveData = false;
  for (std::size_t at = 12; at + 8 <= bytes->size();) {
    const std::string id = bytes->substr(at, 4);
    const std::size_t size = LittleEndian(*bytes, at + 4, 4);
    const std::size_t body = at + 8;
    // A chunk that claims more bytes than are left ends the parse, which keeps the reads below
    // within the file.
    if (body + size > bytes->size()) return std::nullopt;
    // A longer format chunk is accepted: the first 16 bytes are read and the rest is skipped by
    // its size.
    if (id == "fmt " && size >= 16) {
      wav.format = static_cast<int>(LittleEndian(*bytes, body, 2));
      wav.channels = static_cast<int>(LittleEndian(*bytes, body + 2, 2));
      wav.sampleRate = static_cast<int>(LittleEndian(*bytes, body + 4, 4));
      wav.byteRate = static_cast<int>(LittleEndian(*bytes, body + 8, 4));
      wav.blockAlign = static_cast<int>(LittleEndian(*bytes, body + 12, 2));
      wav.bitsPerSample = static_cast<int>(LittleEndian(*bytes, body + 14, 2));
      haveFormat = true;
    } else if (id == "data" && haveFormat && wav.bitsPerSample == 16) {
      // The condition i + 1 < size drops a single byte left over at the end.
      for (std::size_t i = 0; i + 1 < size; i += 2) {
        wav.samples.push_back(static_cast<std::int16_t>(LittleEndian(*bytes, body + i, 2)));
      }
      haveData = true;
    }
    // Chunks are padded to an even length and the pad byte is not in the size: a size of 5
    // advances by 6. Unknown chunks are skipped here too.
    at = body + size + (size & 1u);
  }
  if (!haveData || wav.format != 1 || wav.channels < 1) return std::nullopt;
  return wav;
}

}  // namespace briskal::synth::testing
