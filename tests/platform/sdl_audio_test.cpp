/*
 * Checks how game audio opens, plays and refuses, with SDL's driver picked through the environment
 * so that no sound hardware is needed. The tests set the driver before calling Open, because SDL
 * reads the variable then, and the setting outlives the audio object. Voices are followed from
 * Play through Stop, and refusals through a null clip, kNone and the captured log.
 */
#include "platform/sdl_audio.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "tests/support/log_capture.h"

namespace briskal {
namespace {

using testing::LogCapture;

// SDL reads the driver from the environment when the audio subsystem starts.
class AudioDriver {
 public:
  explicit AudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
  ~AudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
  AudioDriver(const AudioDriver&) = delete;
  AudioDriver& operator=(const AudioDriver&) = delete;
};

TEST(SdlAudio, WithoutADeviceTheGameGetsNoOutputAndALogLine) {
  const AudioDriver none("no-such-driver");
  {
    const LogCapture log;
    EXPECT_EQ(SdlAudio::Open(BRISKAL_SOUND_DIR), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
  }

  NullAudio silence;  // what the game then plays on
  EXPECT_EQ(silence.LoadClip("button"), nullptr);
  EXPECT_FALSE(silence.IsPlaying(silence.Play(AudioClip{"button"}, 1, false)));
}

TEST(SdlAudio, PlaysClipsByNameOnVoicesThatStopAlone) {
  const AudioDriver dummy("dummy");
  auto audio = SdlAudio::Open(BRISKAL_SOUND_DIR);
  ASSERT_NE(audio, nullptr);
  const AudioClipPtr loop = audio->LoadClip("reel_0");
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(audio->LoadClip("reel_0"), loop);  // loaded once

  // Two voices share one clip, so stopping a must leave b playing. Both loop, so neither can run
  // out by itself between the checks.
  const VoiceId a = audio->Play(*loop, 0.5f, true);
  const VoiceId b = audio->Play(*loop, 1, true);
  EXPECT_NE(a, VoiceId::kNone);
  EXPECT_NE(a, b);
  EXPECT_TRUE(audio->IsPlaying(a));
  audio->Stop(a);
  EXPECT_FALSE(audio->IsPlaying(a));
  EXPECT_TRUE(audio->IsPlaying(b));
  audio->SetVolume(a, 1);  // a stopped voice is left alone
  audio->Stop(b);
  EXPECT_FALSE(audio->IsPlaying(b));
}

TEST(SdlAudio, MissingAndUnsafeNamesGiveNoClipAndALogLineEach) {
  const AudioDriver dummy("dummy");
  auto audio = SdlAudio::Open(BRISKAL_SOUND_DIR);
  ASSERT_NE(audio, nullptr);
  LogCapture log;
  // Each name is asked for twice, which makes eight calls but only four error lines below: a
  // repeated refusal must stay silent.
  for (const char* name : {"nothing", "../sounds/button", "", "button.wav"}) {
    EXPECT_EQ(audio->LoadClip(name), nullptr) << name;
    EXPECT_EQ(audio->LoadClip(name), nullptr) << name;
  }
  EXPECT_EQ(log.errors().size(), 4u);
  EXPECT_EQ(audio->Play(AudioClip{"nothing"}, 1, false), VoiceId::kNone);
}

}  // namespace
}  // namespace briskal
