/*
 * Runs Effect in a small scene, frame by frame, and checks the flash it shows. RunEffect asks the
 * picture maker for a child named Cover and starts the timer; the frames that follow fade it in
 * and out and then remove it, while StopEffect removes it at once. Frame counts translate to time
 * at 60 a second, so the default two seconds last about 120 frames.
 */
#include "reels/effect.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "tests/reels/fake_pictures.h"
#include "tests/support/frames.h"

namespace briskal {
namespace {

using testing::RunFrames;

class EffectTest : public ::testing::Test {
 protected:
  // Runs one frame after adding the component, so the tests meet it already started.
  EffectTest() {
    GameObject& host = scene.CreateObject("ReelCover_0");
    host.localPosition = {-200, -90, 0};
    effect = &host.AddComponent<Effect>(pictures.Maker());
    RunFrames(scene, 1);  // started
  }

  [[nodiscard]] int Covers() const {
    int count = 0;
    for (const auto& child : effect->gameObject().children())
      if (child->name() == "Cover") ++count;
    return count;
  }

  // Must come before pictures, which is built on it.
  Scene scene;
  FakePictures pictures{scene};
  Effect* effect = nullptr;
};

TEST_F(EffectTest, StartsIdleWithTwoSecondsOnce) {
  EXPECT_EQ(effect->cover, nullptr);
  EXPECT_EQ(effect->timer, 0);
  EXPECT_EQ(effect->duration, 2);
  EXPECT_EQ(effect->times, 1);
  EXPECT_FALSE(effect->isRunningEffect);
}

TEST_F(EffectTest, FlashRisesFromFaintToFullAndBackThenGoes) {
  effect->RunEffect("Images/reel_cover_on");
  ASSERT_EQ(pictures.requests.size(), 1u);
  EXPECT_EQ(pictures.requests[0].name, "Cover");
  EXPECT_EQ(pictures.requests[0].file, "Images/reel_cover_on");
  ASSERT_NE(effect->cover, nullptr);
  EXPECT_EQ(effect->cover->gameObject().parent(), &effect->gameObject());
  EXPECT_EQ(effect->cover->gameObject().localPosition, (Vec3{}));
  EXPECT_EQ(effect->cover->color, (Color{1, 1, 1, 0}));

  struct Sample {
    int frames;  // since the flash began
    float alpha;
  };
  int ran = 0;
  // Alpha follows a straight line up to frame 60 and back down, but not below 0.1. Frame 12 gives
  // 12/60 = 0.2, and frame 108 has 12 frames left, so 0.2 again. Frame 118 would give 0.03 and is
  // held at 0.1.
  for (const Sample s : {Sample{1, 0.1f}, Sample{12, 0.2f}, Sample{30, 0.5f}, Sample{60, 1.0f},
                         Sample{90, 0.5f}, Sample{108, 0.2f}, Sample{118, 0.1f}}) {
    RunFrames(scene, s.frames - ran);
    ran = s.frames;
    SCOPED_TRACE(s.frames);
    ASSERT_NE(effect->cover, nullptr);
    EXPECT_NEAR(effect->cover->color.a, s.alpha, 1e-3);
  }

  // Removed at once on the first frame that begins past two seconds.
  while (effect->timer <= 2.0f) {
    // The limit ends the loop if the timer stops advancing.
    ASSERT_LT(++ran, 130);
    RunFrames(scene, 1);
  }
  // The picture is still there on the frame that takes the timer past two seconds; the next frame
  // removes it.
  EXPECT_EQ(Covers(), 1);
  RunFrames(scene, 1);
  EXPECT_LE(ran + 1, 122);
  EXPECT_EQ(Covers(), 0);
  EXPECT_EQ(scene.Find("Cover"), nullptr);
  EXPECT_FALSE(effect->isRunningEffect);
  EXPECT_EQ(effect->cover, nullptr);
  EXPECT_EQ(effect->timer, 0);
}

TEST_F(EffectTest, StopEffectRemovesEveryFlashPictureAndNothingElse) {
  GameObject& label = scene.CreateObject("Label", &effect->gameObject());
  effect->RunEffect("Images/reel_cover_on");
  RunFrames(scene, 30);
  effect->RunEffect("Images/reel_cover_on");  // overlapping: the first picture stays for now
  EXPECT_EQ(Covers(), 2);
  EXPECT_EQ(effect->timer, 0);
  RunFrames(scene, 5);

  effect->StopEffect();
  // No frame has run since StopEffect, so the removal must be immediate and cover both overlapping
  // pictures.
  EXPECT_EQ(Covers(), 0);
  EXPECT_EQ(scene.Find("Cover"), nullptr) << "no flash picture left anywhere";
  EXPECT_EQ(label.parent(), &effect->gameObject());
  EXPECT_FALSE(effect->isRunningEffect);
  EXPECT_EQ(effect->timer, 0);

  effect->StopEffect();  // idle: nothing to do
  RunFrames(scene, 1);
  EXPECT_EQ(effect->gameObject().children().size(), 1u);
}

TEST_F(EffectTest, APictureDestroyedElsewhereIsNeverTouched) {
  effect->RunEffect("Images/reel_cover_on");
  scene.DestroyImmediate(effect->cover->gameObject());
  // Runs past the two seconds, so both the fading and the final removal happen without the
  // picture.
  RunFrames(scene, 130);
  EXPECT_FALSE(effect->isRunningEffect);
}

}  // namespace
}  // namespace briskal
