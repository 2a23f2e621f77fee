/*
 * Checks the quads built from a sprite, a draw type, a rectangle size and a fill amount. An
 * expected ImageQuad gives left, bottom, right and top around the rectangle's centre with y up,
 * then the texture coordinates. Those count down from the top of the picture, so a bottom corner
 * has the larger v values.
 */
#include "engine/ui/image_mesh.h"

#include <gtest/gtest.h>

namespace briskal {
namespace {

// The borders of 10 in a width of 40 and 5 in a height of 20 are a quarter of each side, hence the
// 0.25 and 0.75 expected below.
const Sprite kPanel{"Images/number_bg", {40, 20}, {10, 5, 10, 5}, nullptr};
const Sprite kTile{"Images/pattern", {64, 64}, {}, nullptr};

TEST(ImageMesh, SimpleStretchesTheWholePicture) {
  const auto quads = BuildImageMesh(&kPanel, ImageType::kSimple, {100, 50}, 1);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0], (ImageQuad{-50, -25, 50, 25, 0, 0, 1, 1}));
}

TEST(ImageMesh, SlicedKeepsTheBordersAndStretchesTheMiddle) {
  const auto quads = BuildImageMesh(&kPanel, ImageType::kSliced, {100, 50}, 1);
  ASSERT_EQ(quads.size(), 9u);
  EXPECT_EQ(quads[0], (ImageQuad{-50, -25, -40, -20, 0, 0.75f, 0.25f, 1}));  // bottom-left corner
  EXPECT_EQ(quads[4], (ImageQuad{-40, -20, 40, 20, 0.25f, 0.25f, 0.75f, 0.75f}));  // middle
  EXPECT_EQ(quads[8], (ImageQuad{40, 20, 50, 25, 0.75f, 0, 1, 0.25f}));  // top-right corner
}

TEST(ImageMesh, SlicedBordersShrinkInARectangleNarrowerThanThem) {
  const auto quads = BuildImageMesh(&kPanel, ImageType::kSliced, {10, 50}, 1);
  float left = 0;
  for (const auto& q : quads) left = std::max(left, q.x1 - q.x0);
  EXPECT_FLOAT_EQ(left, 5);  // each 10-unit border drawn 5 wide; no middle column
  // Two side columns times three rows; the empty middle column adds no quads.
  EXPECT_EQ(quads.size(), 6u);
}

TEST(ImageMesh, SlicedBordersWiderThanThePictureTakeItWholeBetweenThem) {
  // Borders are given as left, bottom, right, top.
  const Sprite wide{"Images/number_bg", {40, 20}, {30, 5, 50, 15}, nullptr};
  const auto quads = BuildImageMesh(&wide, ImageType::kSliced, {200, 100}, 1);
  ASSERT_EQ(quads.size(), 9u);
  // 30 and 50 texels of a 40-texel width become 15 and 25; 5 and 15 of 20, 5 and 15.
  EXPECT_EQ(quads[0], (ImageQuad{-100, -50, -70, -45, 0, 0.75f, 0.375f, 1}));
  // On screen the borders keep their full 30 and 50 units. In the picture they meet at 15/40 =
  // 0.375 across and 5/20 from the bottom, so the middle quad samples a single point.
  EXPECT_EQ(quads[4], (ImageQuad{-70, -45, 50, 35, 0.375f, 0.75f, 0.375f, 0.75f}));
  EXPECT_EQ(quads[8], (ImageQuad{50, 35, 100, 50, 0.375f, 0, 1, 0.75f}));
}

TEST(ImageMesh, SlicedWithoutBordersAndTypesWithoutAPictureDrawSimple) {
  EXPECT_EQ(BuildImageMesh(&kTile, ImageType::kSliced, {100, 50}, 1).size(), 1u);
  EXPECT_EQ(BuildImageMesh(nullptr, ImageType::kTiled, {100, 50}, 1).size(), 1u);
}

TEST(ImageMesh, TiledRepeatsAtNativeSizeFromTheBottomLeftAndCutsTheLastTiles) {
  const auto quads = BuildImageMesh(&kTile, ImageType::kTiled, {160, 100}, 1);
  // 160 / 64 = 2.5 and 100 / 64 is about 1.56, both rounded up.
  ASSERT_EQ(quads.size(), 6u);  // 3 columns x 2 rows
  EXPECT_EQ(quads[0], (ImageQuad{-80, -50, -16, 14, 0, 0, 1, 1}));
  // Top-right: 32 of 64 wide, 36 of 64 tall, the bottom part of the picture.
  EXPECT_EQ(quads[5], (ImageQuad{48, 14, 80, 50, 0, 1 - 36.0f / 64, 0.5f, 1}));
}

TEST(ImageMesh, TinyTilesAreCapped) {
  const Sprite dot{"Images/dot", {0.01f, 0.01f}, {}, nullptr};
  // Uncapped, this would be 64000 by 113600 tiles, over seven billion quads.
  EXPECT_LE(BuildImageMesh(&dot, ImageType::kTiled, {640, 1136}, 1).size(),
            static_cast<std::size_t>(kMaxTiles));
  // A thin strip: growing the tiles evenly soon leaves one row that grows no fewer.
  for (const Vec2 strip : {Vec2{100000, 10}, Vec2{10, 100000}, Vec2{5000, 0.02f}})
    EXPECT_LE(BuildImageMesh(&dot, ImageType::kTiled, strip, 1).size(),
              static_cast<std::size_t>(kMaxTiles))
        << strip.x << " x " << strip.y;
}

TEST(ImageMesh, FillAmountRevealsFromTheLeft) {
  const auto half = BuildImageMesh(&kPanel, ImageType::kSimple, {100, 50}, 0.25f);
  ASSERT_EQ(half.size(), 1u);
  // A quarter of 100 is 25 units, so the quad ends at x = -25 and u = 0.25: the picture is cut,
  // not squeezed.
  EXPECT_EQ(half[0], (ImageQuad{-50, -25, -25, 25, 0, 0, 0.25f, 1}));
  EXPECT_TRUE(BuildImageMesh(&kPanel, ImageType::kSimple, {100, 50}, 0).empty());
  // 0.05 of 100 is 5 units, inside the 10-unit left border, so only that column's three quads
  // remain.
  EXPECT_EQ(BuildImageMesh(&kPanel, ImageType::kSliced, {100, 50}, 0.05f).size(), 3u);
}

}  // namespace
}  // namespace briskal
