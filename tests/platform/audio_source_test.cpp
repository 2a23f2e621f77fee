/*
 * Checks how a sound component turns play requests into voices, against a recording output that
 * lists what was started. Scene time moves by explicit frame steps, so delays are counted in
 * frames. The component's own clip has a single voice that Play restarts and Stop ends, while
 * one-shots sound beside it.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "platform/audio_source.h"
#include "tests/support/frames.h"
#include "tests/support/recording_audio.h"

namespace briskal {
namespace {

using testing::kFrame;

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    audio.SetTimeSource([this] { return scene.time().time; });
    scene.Step(kFrame);  // the source has started
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) scene.Step(kFrame);
  }

  // Declared before the scene and so destroyed after it: a component that goes down with the scene
  // can still stop its voices.
  testing::RecordingAudioOutput audio;
  Scene scene;
  GameObject& object = scene.CreateObject("Player");
  AudioSource& source = object.AddComponent<AudioSource>(audio);
  AudioClipPtr loop = audio.LoadClip("loop");
  AudioClipPtr ding = audio.LoadClip("ding");
};

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheOwnClip) {
  source.clip = loop;
  source.loop = true;
  source.volume = 0.5f;
  source.Play();
  source.PlayOneShot(ding, 0.8f);
  // A new frame is needed here, or the second ding would merge with the first into one voice.
  Run(1);
  source.PlayOneShot(ding, 1);

  const auto& played = audio.played();
  ASSERT_EQ(played.size(), 3u);
  EXPECT_TRUE(played[0].loop);
  EXPECT_FALSE(played[1].loop);
  EXPECT_FLOAT_EQ(played[1].volume, 0.4f) << "the player's volume times the scale";
  EXPECT_EQ(audio.playingCount(), 3u);
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, TheSameClipTwiceInOneFrameSoundsOnceAtTheLouderVolume) {
  const AudioClipPtr other = audio.LoadClip("other");
  source.PlayOneShot(ding, 0.5f);
  source.PlayOneShot(ding, 1);
  source.PlayOneShot(ding, 0.2f);
  source.PlayOneShot(other, 1);
  ASSERT_EQ(audio.played().size(), 2u) << "one voice of each clip";
  // The voice began at 0.5, rose to 1 with the second call and ignored the quieter 0.2.
  EXPECT_FLOAT_EQ(audio.VolumeOf(audio.played()[0].voice), 1);
  Run(1);
  source.PlayOneShot(ding, 0.5f);
  EXPECT_EQ(audio.played().size(), 3u) << "the next frame starts it again";
}

TEST_F(AudioSourceTest, PlayRestartsTheOwnClipAndStopEndsItButNotTheOneShots) {
  source.clip = loop;
  source.Play();
  source.PlayOneShot(ding);
  source.Play();
  EXPECT_FALSE(audio.IsPlaying(audio.played()[0].voice)) << "the first run was cut";
  EXPECT_EQ(audio.playingCount(), 2u);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(audio.playingCount(), 1u);
}

TEST_F(AudioSourceTest, PlayDelayedStartsAfterThatMuchGameTime) {
  source.clip = ding;
  const double asked = scene.time().time;
  source.PlayDelayed(0.25f);
  EXPECT_TRUE(source.isPlaying()) << "waiting counts as playing";
  // A delay of 0.25 s is fifteen frames here: nothing sounds after fourteen, and the next one
  // starts the clip.
  Run(14);
  EXPECT_TRUE(audio.played().empty());
  Run(1);
  ASSERT_EQ(audio.played().size(), 1u);
  EXPECT_NEAR(audio.played()[0].time - asked, 0.25, 1e-6);
}

TEST_F(AudioSourceTest, StopCancelsAPendingStartAndALaterDelayReplacesIt) {
  source.clip = ding;
  source.PlayDelayed(0.1f);
  source.Stop();
  Run(30);
  EXPECT_TRUE(audio.played().empty());

  source.PlayDelayed(0.1f);
  Run(3);
  // The new delay of twelve frames counts from this call, three frames after the first. Six frames
  // on, the old start at frame six has passed without a sound; six more bring the one start.
  source.PlayDelayed(0.2f);
  Run(6);
  EXPECT_TRUE(audio.played().empty()) << "the first delay no longer counts";
  Run(6);
  EXPECT_EQ(audio.played().size(), 1u);
}

TEST_F(AudioSourceTest, AVolumeChangeReachesThePlayingVoice) {
  source.clip = loop;
  source.Play();
  source.volume = 0.3f;
  Run(1);
  EXPECT_FLOAT_EQ(audio.VolumeOf(audio.played()[0].voice), 0.3f);
}

TEST_F(AudioSourceTest, NoClipPlaysNothing) {
  source.Play();
  source.PlayOneShot(nullptr);
  source.PlayDelayed(0.1f);
  Run(10);
  EXPECT_TRUE(audio.played().empty());
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenItsFirstFrameBegins) {
  // Needs a component of its own, since the fixture's has already started. The flag set after
  // AddComponent still counts because starting waits for the first frame.
  AudioSource& awake = object.AddComponent<AudioSource>(audio);
  awake.clip = loop;
  awake.playOnAwake = true;
  EXPECT_TRUE(audio.played().empty());
  Run(1);
  EXPECT_EQ(audio.played().size(), 1u);
}

TEST_F(AudioSourceTest, DestroyingTheObjectSilencesEverything) {
  source.clip = loop;
  source.Play();
  source.PlayOneShot(ding);
  // The source reference dangles from here on, so the check goes to the output.
  scene.DestroyImmediate(object);
  EXPECT_EQ(audio.playingCount(), 0u);
}

}  // namespace
}  // namespace briskal
