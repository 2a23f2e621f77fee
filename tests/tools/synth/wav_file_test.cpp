/*
 * Writes WAV files to a temporary folder and checks them twice: byte by byte for the fixed header,
 * and through the tests' separate reader for fields and samples. It also fixes how floats become
 * 16-bit values, including those out of range and NaN. Input that can't be written must be refused
 * without leaving a new file behind.
 */
#include "tools/synth/wav_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/support/temp_directory.h"
#include "tests/tools/synth/wav_reader.h"

namespace briskal::synth {
namespace {

class WavFileTest : public ::testing::Test {
 protected:
  const briskal::testing::TempDirectory directory_;
};

TEST_F(WavFileTest, WritesTheCanonicalHeaderAndRoundedClampedSamples) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<float> samples{0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f, -3.0f, nan, 1e-5f};
  const auto path = directory_.path() / "mono.wav";
  ASSERT_TRUE(WriteWav(path, samples));

  const auto bytes = testing::ReadBytes(path);
  ASSERT_TRUE(bytes);
  ASSERT_EQ(bytes->size(), 44u + 2 * samples.size());
  EXPECT_EQ(bytes->substr(0, 4), "RIFF");
  // The RIFF size leaves out the 8 bytes of its own tag and size field. Nine samples make 18 bytes
  // of data and a file of 62, so this field is 54.
  EXPECT_EQ(testing::LittleEndian(*bytes, 4, 4), bytes->size() - 8);
  EXPECT_EQ(bytes->substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(testing::LittleEndian(*bytes, 16, 4), 16u);
  EXPECT_EQ(bytes->substr(36, 4), "data");
  EXPECT_EQ(testing::LittleEndian(*bytes, 40, 4), 2 * samples.size());

  const auto wav = testing::ReadWav(path);
  ASSERT_TRUE(wav);
  EXPECT_EQ(wav->format, 1);
  EXPECT_EQ(wav->channels, 1);
  EXPECT_EQ(wav->sampleRate, 44100);
  EXPECT_EQ(wav->byteRate, 88200);
  EXPECT_EQ(wav->blockAlign, 2);
  EXPECT_EQ(wav->bitsPerSample, 16);
  // The scale is 32767 for both signs, so -1 becomes -32767 and -32768 does not occur. 0.5 gives
  // 16383.5, rounded away from zero. 2 and -3 are clamped, NaN becomes silence, and 1e-5 rounds to
  // 0.
  const std::vector<std::int16_t> expected{0, 16384, -16384, 32767, -32767, 32767, -32767, 0, 0};
  EXPECT_EQ(wav->samples, expected);
}

TEST_F(WavFileTest, StereoHeaderCountsBothChannels) {
  const std::vector<float> samples{0.25f, -0.25f, 0.75f, -0.75f};
  const auto path = directory_.path() / "stereo.wav";
  ASSERT_TRUE(WriteWav(path, samples, 2));
  const auto wav = testing::ReadWav(path);
  ASSERT_TRUE(wav);
  EXPECT_EQ(wav->channels, 2);
  // A block is one frame: two channels of two bytes. The byte rate is 44100 * 4 = 176400.
  EXPECT_EQ(wav->blockAlign, 4);
  EXPECT_EQ(wav->byteRate, 176400);
  EXPECT_EQ(wav->samples.size(), 4u);
  // Four interleaved samples are two frames, so the duration counts 2, not 4.
  EXPECT_DOUBLE_EQ(wav->Seconds(), 2.0 / 44100);
}

TEST_F(WavFileTest, RefusesWhatItCannotWriteWithoutCreatingAFile) {
  // Three samples are valid in mono, so the two path cases fail for their path alone; with two
  // channels the last frame would lack its right sample.
  const std::vector<float> three{0.1f, 0.2f, 0.3f};
  struct Case {
    const char* what;
    std::filesystem::path path;
    int channels;
  };
  const Case cases[] = {
      {"half a stereo frame", directory_.path() / "odd.wav", 2},
      {"no channels", directory_.path() / "none.wav", 0},
      {"missing directory", directory_.path() / "missing" / "x.wav", 1},
      {"a directory as the file", directory_.path(), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(WriteWav(c.path, three, c.channels));
    // In this case the path exists beforehand, so the check is that the directory is still there,
    // not that nothing is.
    if (c.path == directory_.path()) {
      EXPECT_TRUE(std::filesystem::is_directory(c.path));
    } else {
      EXPECT_FALSE(std::filesystem::exists(c.path));
    }
  }
}

}  // namespace
}  // namespace briskal::synth
