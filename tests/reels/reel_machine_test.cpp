// The reels as the machine screen builds them: pictures through the real widget
// factory and the asset set, in the real start scene.

#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "reels/effect.h"
#include "reels/item.h"
#include "reels/reel.h"
#include "tests/support/game_fixture.h"

namespace briskal {
namespace {

using testing::GameFixture;

[[nodiscard]] const Image& PictureOf(const GameObject& object) {
  const Image* image = object.GetComponent<Image>();
  EXPECT_NE(image, nullptr) << object.name();
  return *image;
}

TEST(ReelOnTheMachineTest, CellsAreTheSymbolPicturesAtTheirNativeSize) {
  GameFixture fixture;
  Game& game = fixture.Launch();
  // One count is logged per strip built, so three lines mean that each reel was filled exactly
  // once.
  EXPECT_EQ(fixture.calls().Matching({"log: Items: "}).size(), 3u);

  for (int i = 0; i < REEL_COUNT; ++i) {
    SCOPED_TRACE(i);
    const GameObject* strip = fixture.Find("Reel_" + std::to_string(i));
    ASSERT_NE(strip, nullptr);
    const Reel* reel = strip->GetComponent<Reel>();
    // Comparing pointers proves that the component found by name in the scene is the very one the
    // game drives.
    ASSERT_EQ(reel, game.reels[static_cast<std::size_t>(i)]);
    ASSERT_EQ(reel->items().size(), 30u);
    // A freshly built reel has list entry 1 on the payline, so that entry must show the index the
    // game keeps for the reel.
    EXPECT_EQ(reel->items()[1]->GetIndex(), game.reel_index[static_cast<std::size_t>(i)]);
    for (const Item* item : reel->items()) {
      const GameObject& cell = item->gameObject();
      EXPECT_EQ(cell.name(), strip->name() + "_" + std::to_string(item->GetIndex()));
      const Image& image = PictureOf(cell);
      ASSERT_NE(image.sprite, nullptr) << cell.name();
      EXPECT_EQ(image.sprite->path, "Images/item_" + std::to_string(item->type));
      EXPECT_EQ(cell.size, image.sprite->nativeSize);
      // Without this the size check above would also pass for a picture of size zero.
      EXPECT_GT(cell.size.x, 0);
      EXPECT_EQ(image.color, (Color{1, 1, 1, 1}));
    }
  }
}

TEST(ReelOnTheMachineTest, PulseAndCoverFlashUseTheirGlowPictures) {
  GameFixture fixture;
  Game& game = fixture.Launch();
  // Entry 1 is a cell on the payline of a reel that has not yet spun.
  Item& cell = *game.reels[0]->items()[1];
  cell.RunEffect();
  ASSERT_NE(cell.cover, nullptr);
  ASSERT_NE(cell.cover->sprite, nullptr);
  EXPECT_EQ(cell.cover->sprite->path, "Images/item_" + std::to_string(cell.type) + "_on");
  EXPECT_EQ(cell.cover->gameObject().size, cell.cover->sprite->nativeSize);
  EXPECT_EQ(cell.cover->color.a, 0);

  Effect& flash = *game.reels_effect[2];
  flash.RunEffect("Images/reel_cover_on");
  ASSERT_NE(flash.cover, nullptr);
  ASSERT_NE(flash.cover->sprite, nullptr);
  EXPECT_EQ(flash.cover->sprite->path, "Images/reel_cover_on");
  // The flash hangs under the cover of its own reel, here the third, so it is placed along with
  // that cover.
  EXPECT_EQ(flash.cover->gameObject().parent(), fixture.Find("ReelCover_2"));

  // The cell's pulse lasts half a second, so 2.1 s is well past its end; by then both glow objects
  // must have left the scene, not merely have faded to nothing.
  fixture.Run(2.1);
  EXPECT_FALSE(cell.isRunningEffect);
  EXPECT_EQ(fixture.Find("Effect"), nullptr);
  EXPECT_FALSE(flash.isRunningEffect);
  EXPECT_EQ(fixture.Find("Cover"), nullptr);
}

}  // namespace
}  // namespace briskal
