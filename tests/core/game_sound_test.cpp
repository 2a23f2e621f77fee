/*
 * Checks the two ways PlaySound can go. Without a delay a clip sounds at once at the volume asked
 * for and may overlap others; with a delay it waits on the game's one audio source, so a later
 * request takes its place. The fixture's audio double lists what was played, and frames are
 * stepped by hand to reach the delay.
 */
#include <gtest/gtest.h>

#include "core/game.h"
#include "platform/audio_source.h"
#include "tests/support/game_fixture.h"

namespace briskal {
namespace {

using testing::GameFixture;

TEST(PlaySoundTest, PlaysAtOnceAtTheGivenVolumeOverWhatIsPlaying) {
  GameFixture fixture;
  Game& game = fixture.Launch();
  game.PlaySound(game.winSound, 0.4f, 0);
  game.PlaySound(game.buttonSound, 1, 0);

  const auto& played = fixture.audio().played();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].clip, "win");
  EXPECT_FLOAT_EQ(played[0].volume, 0.4f);
  EXPECT_EQ(played[1].clip, "button");
  EXPECT_EQ(fixture.audio().playingCount(), 2u) << "the second does not cut off the first";
}

TEST(PlaySoundTest, WithADelayPlaysThatMuchGameTimeLaterAtThePlayersVolume) {
  GameFixture fixture;
  Game& game = fixture.Launch();
  const double asked = fixture.scene().time().time;
  game.PlaySound(game.creditSound, 0.2f, 0.1f);

  fixture.Step(5);
  EXPECT_TRUE(fixture.audio().played().empty()) << "5 frames are 0.083 s";
  // The sixth frame at 60 a second reaches 6 / 60 = 0.1 s, when the sound is due.
  fixture.Step(1);
  const auto& played = fixture.audio().played();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].clip, "credit");
  EXPECT_NEAR(played[0].time - asked, 0.1, 1e-6);
  EXPECT_FLOAT_EQ(played[0].volume, 1.0f) << "the volume argument is not applied on this path";
  EXPECT_EQ(game.audioSource->clip, game.creditSound);
}

TEST(PlaySoundTest, ALaterDelayedSoundReplacesOneNotYetPlayed) {
  GameFixture fixture;
  Game& game = fixture.Launch();
  game.PlaySound(game.creditSound, 1, 0.1f);
  fixture.Step(2);
  // Asked for 2 frames after the first, well before its 0.1 s are over.
  game.PlaySound(game.winSound, 1, 0.1f);
  fixture.Run(1);
  const auto& played = fixture.audio().played();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].clip, "win");
}

TEST(PlaySoundTest, PlaysNothingWhileSoundIsSavedOff) {
  GameFixture fixture;
  // Saved before the launch, because the game takes isSound from the store as it starts.
  fixture.prefs().SetString("isSound", "False");
  Game& game = fixture.Launch();
  ASSERT_FALSE(game.isSound);
  game.PlaySound(game.buttonSound, 1, 0);
  game.PlaySound(game.creditSound, 1, 0.1f);
  fixture.Run(1);
  EXPECT_TRUE(fixture.audio().played().empty());
}

TEST(PlaySoundTest, AMissingClipPlaysNothing) {
  GameFixture fixture;
  // Marked before the launch, which then leaves stopSound null; both the immediate and the delayed
  // path must accept that.
  fixture.audio().MarkMissing("stop");
  Game& game = fixture.Launch();
  ASSERT_EQ(game.stopSound, nullptr);
  game.PlaySound(game.stopSound, 1, 0);
  game.PlaySound(game.stopSound, 1, 0.1f);
  fixture.Run(1);
  EXPECT_TRUE(fixture.audio().played().empty());
}

}  // namespace
}  // namespace briskal
