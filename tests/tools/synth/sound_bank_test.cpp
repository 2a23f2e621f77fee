#include "tools/synth/sound_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <vector>

#include "tests/support/temp_directory.h"
#include "tests/tools/synth/wav_reader.h"

namespace briskal::synth {
namespace {

// The sounds as the game expects them: fixed names, and durations that fit where
// they play (the credit ting repeats ten times a second while the balance counts,
// the reel loops run round for the two or three seconds of a spin).
// The loudness is the file's own; the game's volumes (win 0.3, credit and the
// loops 0.5, the rest 1) then put the win on top and the button at the bottom.
struct Expected {
  const char* name;
  double minSeconds, maxSeconds;
  bool loop;
  double loudnessDb;
};
constexpr Expected kExpected[] = {
    {"button", 0.04, 0.12, false, -29}, {"stop", 0.15, 0.5, false, -24},
    {"win", 0.8, 1.5, false, -7.5},     {"adjust", 0.1, 0.3, false, -25},
    {"credit", 0.06, 0.1, false, -21},  {"reel_0", 0.5, 1.0, true, -21},
    {"reel_1", 0.5, 1.0, true, -21},    {"reel_2", 0.5, 1.0, true, -21},
    {"reel_3", 0.5, 1.0, true, -21},
};

double Db(double amplitude) {
  return 20 * std::log10(amplitude);
}

// Writes the bank through the real writer into a folder of the test's own (ctest
// runs the tests side by side), and reads the files back.
class SoundBankTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ostringstream errors;
    ASSERT_TRUE(WriteSoundBank(directory_.path() / "sounds", errors)) << errors.str();
  }

  [[nodiscard]] std::optional<testing::WavData> Read(const char* name) const {
    return testing::ReadWav(directory_.path() / "sounds" / (std::string(name) + ".wav"));
  }

  briskal::testing::TempDirectory directory_;
};

TEST_F(SoundBankTest, EverySoundParsesAtTheRightFormatAndLength) {
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(e.name);
    const auto wav = Read(e.name);
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->sampleRate, 44100);
    EXPECT_EQ(wav->bitsPerSample, 16);
    EXPECT_TRUE(wav->channels == 1 || wav->channels == 2);
    EXPECT_GE(wav->Seconds(), e.minSeconds);
    EXPECT_LE(wav->Seconds(), e.maxSeconds);
  }
}

TEST_F(SoundBankTest, LevelsAreSetByLoudnessUnderTheCeilingCentredAndNeitherDullNorHarsh) {
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(e.name);
    const auto wav = Read(e.name);
    ASSERT_TRUE(wav);
    const auto& s = wav->samples;
    double peak = 0, sum = 0, squares = 0, stepSquares = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      const double x = s[i] / 32768.0;
      peak = std::max(peak, std::abs(x));
      sum += x;
      squares += x * x;
      if (i > 0) stepSquares += std::pow(x - s[i - 1] / 32768.0, 2);
    }
    const auto n = static_cast<double>(s.size());
    std::vector<float> file(s.size());
    std::ranges::transform(s, file.begin(), [](auto x) { return static_cast<float>(x / 32768.0); });
    EXPECT_NEAR(ToDb(MomentaryLoudness(file)), e.loudnessDb, 0.5);
    EXPECT_LE(Db(peak), -0.49) << "no sample near full scale";
    EXPECT_LT(std::abs(sum / n), 0.002) << "DC offset";
    // The RMS frequency (what sox calls the rough frequency) tells a muffled
    // thud and a piercing hiss apart.
    const double roughHz = std::sqrt(stepSquares / squares) * kSampleRate / (2 * std::numbers::pi);
    EXPECT_GT(roughHz, 300.0);
    EXPECT_LT(roughHz, 4000.0);
  }
}

TEST_F(SoundBankTest, EverySoundStartsAndEndsInSilence) {
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(e.name);
    const auto wav = Read(e.name);
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->samples.front(), 0);
    EXPECT_EQ(wav->samples.back(), 0);
  }
}

TEST_F(SoundBankTest, ReelLoopsComeRoundWithoutAClick) {
  for (const Expected& e : kExpected) {
    if (!e.loop) continue;
    SCOPED_TRACE(e.name);
    const auto wav = Read(e.name);
    ASSERT_TRUE(wav);
    const auto& s = wav->samples;
    double stepSquares = 0;
    for (std::size_t i = 1; i < s.size(); ++i) stepSquares += std::pow(s[i] - s[i - 1], 2.0);
    const double typicalStep = std::sqrt(stepSquares / static_cast<double>(s.size() - 1));
    const double seam = std::abs(s.front() - s.back());
    EXPECT_LE(seam, 3 * typicalStep);
    // A loop is not faded: it plays on through its seam at its full level.
    EXPECT_GT(std::abs(s[1]) + std::abs(s[s.size() - 2]), 0);
  }
}

TEST(SoundBankMakeTest, IsTheSameEveryTimeAndItsFourLoopsDiffer) {
  const auto a = MakeSoundBank();
  const auto b = MakeSoundBank();
  ASSERT_EQ(a.size(), std::size(kExpected));
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].name, kExpected[i].name);
    EXPECT_EQ(a[i].playback == Playback::kLoop, kExpected[i].loop);
    EXPECT_EQ(a[i].samples, b[i].samples) << a[i].name;
  }
  for (std::size_t i = 5; i < a.size(); ++i) {
    for (std::size_t j = i + 1; j < a.size(); ++j) EXPECT_NE(a[i].samples, a[j].samples);
  }
}

TEST(SoundBankWriteTest, ReportsAnUnwritableDirectoryAndDoesNotCrash) {
  const briskal::testing::TempDirectory directory;
  const auto file = directory.path() / "blocker";
  std::ofstream(file) << "a file where the directory should go";
  std::ostringstream errors;
  EXPECT_FALSE(WriteSoundBank(file / "sounds", errors));
  EXPECT_NE(errors.str().find("cannot create"), std::string::npos);
}

}  // namespace
}  // namespace briskal::synth
