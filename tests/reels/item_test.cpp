/*
 * Drives one cell of a reel on its own through its glow pulse, with fake pictures in a bare scene.
 * The fixture builds the cell at its resting scale and runs one frame; each test then starts or
 * stops a pulse, advances whole frames and reads back the glow's alpha, the cell's scale and the
 * number of live glow children.
 */
#include "reels/item.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "tests/reels/fake_pictures.h"
#include "tests/support/frames.h"

namespace briskal {
namespace {

using testing::RunFrames;

class ItemTest : public ::testing::Test {
 protected:
  ItemTest() {
    GameObject& cell = scene.CreateObject("Reel_0_4");
    cell.localScale = {0.95f, 0.95f, 0.95f};
    item = &cell.AddComponent<Item>(pictures.Maker());
    item->SetIndex(4);
    item->SetType(5);
    RunFrames(scene, 1);  // started
  }

  [[nodiscard]] int Glows() const {
    int count = 0;
    // A glow already marked destroyed can still be in the child list, so it is left out of the
    // count.
    for (const auto& child : item->gameObject().children())
      if (child->name() == "Effect" && !child->isDestroyed()) ++count;
    return count;
  }
  [[nodiscard]] float Scale() const { return item->gameObject().localScale.x; }

  Scene scene;
  FakePictures pictures{scene};
  Item* item = nullptr;
};

TEST_F(ItemTest, KeepsItsPositionAndSymbol) {
  EXPECT_EQ(item->GetIndex(), 4);
  EXPECT_EQ(item->type, 5);
}

TEST_F(ItemTest, PulseFadesTheGlowInAndOutOverHalfASecond) {
  item->RunEffect();
  ASSERT_EQ(pictures.requests.size(), 1u);
  EXPECT_EQ(pictures.requests[0].name, "Effect");
  EXPECT_EQ(pictures.requests[0].file, "Images/item_5_on");
  ASSERT_NE(item->cover, nullptr);
  EXPECT_EQ(&item->cover->gameObject(), item->gameObject().children().back().get());
  EXPECT_EQ(item->cover->gameObject().localPosition, (Vec3{}));
  EXPECT_EQ(item->cover->color, (Color{1, 1, 1, 0}));

  // Glow and swell follow a triangle wave of four half-periods a second.
  struct Sample {
    int frames;  // since the pulse began
    float glow;
  };
  int ran = 0;
  // The glow climbs for 0.25 s and falls for 0.25 s. Frame 9 is 0.15 s in, so 0.15 / 0.25 = 0.6
  // and the scale is 0.95 + 0.05 * 0.6 = 0.98; frame 24 is 0.4 s in, so 0.1 / 0.25 = 0.4.
  for (const Sample s : {Sample{3, 0.2f}, Sample{9, 0.6f}, Sample{15, 1.0f}, Sample{24, 0.4f},
                         Sample{29, 0.0667f}}) {
    RunFrames(scene, s.frames - ran);
    ran = s.frames;
    SCOPED_TRACE(s.frames);
    ASSERT_NE(item->cover, nullptr);
    EXPECT_NEAR(item->cover->color.a, s.glow, 1e-3);
    EXPECT_NEAR(Scale(), 0.95f + 0.05f * s.glow, 1e-4);
    EXPECT_EQ(item->gameObject().localScale.z, 1);
  }

  // Gone on the first frame that begins past half a second, the cell back at rest.
  while (item->timerEffect <= 0.5f) {
    // The cap ends the test if the timer stops advancing, where the loop would otherwise run for
    // ever.
    ASSERT_LT(++ran, 40);
    RunFrames(scene, 1);
  }
  EXPECT_EQ(Glows(), 1);
  RunFrames(scene, 1);
  EXPECT_LE(ran + 1, 32);
  EXPECT_EQ(Glows(), 0);
  EXPECT_FALSE(item->isRunningEffect);
  EXPECT_EQ(item->cover, nullptr);
  EXPECT_EQ(item->gameObject().localScale, (Vec3{0.95f, 0.95f, 0.95f}));
}

TEST_F(ItemTest, RunEffectDuringAPulseRestartsItWithANewPicture) {
  item->RunEffect();
  RunFrames(scene, 10);
  const Image* first = item->cover;
  item->RunEffect();
  EXPECT_NE(item->cover, first);
  EXPECT_EQ(item->timerEffect, 0);
  EXPECT_EQ(item->cover->color.a, 0);
  RunFrames(scene, 1);
  EXPECT_EQ(Glows(), 1);
  EXPECT_EQ(pictures.requests.size(), 2u);
  RunFrames(scene, 20);  // the restarted pulse is still running after 21 frames
  EXPECT_TRUE(item->isRunningEffect);
}

TEST_F(ItemTest, StopEffectEndsAPulseAtOnceAndLeavesAnIdleCellAlone) {
  // A scale that is not the resting one shows that stopping an idle cell writes nothing; a reset
  // would give 0.95.
  item->gameObject().localScale = {0.7f, 0.7f, 0.7f};
  item->StopEffect();
  EXPECT_EQ(item->gameObject().localScale, (Vec3{0.7f, 0.7f, 0.7f}));

  item->RunEffect();
  RunFrames(scene, 12);
  item->StopEffect();
  EXPECT_FALSE(item->isRunningEffect);
  EXPECT_EQ(item->timerEffect, 0);
  EXPECT_EQ(item->gameObject().localScale, (Vec3{0.95f, 0.95f, 0.95f}));
  RunFrames(scene, 1);
  EXPECT_EQ(Glows(), 0);
}

}  // namespace
}  // namespace briskal
