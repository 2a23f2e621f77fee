/*
 * Checks stepping toward a target, for numbers and points, and inverting 2D affine transforms.
 */
#include "engine/geometry.h"

#include <gtest/gtest.h>

namespace briskal {
namespace {

TEST(GeometryTest, StepTowardNumber) {
  // Besides a plain step, these cover an overshoot, which stops at the target, and a negative
  // delta, which moves away from it: from 0 with target 10, a delta of -2 gives -2.
  struct Case {
    float current, target, delta, expected;
  } cases[] = {
      {0, 10, 3, 3}, {0, 10, 30, 10}, {10, 0, 3, 7}, {5, 5, 1, 5}, {0, 10, -2, -2},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(StepToward(c.current, c.target, c.delta), c.expected)
        << c.current << " -> " << c.target << " by " << c.delta;
}

TEST(GeometryTest, StepTowardPoint) {
  EXPECT_EQ(StepToward(Vec3{0, 0, 0}, Vec3{0, -240, 0}, 13.3f), (Vec3{0, -13.3f, 0}));
  EXPECT_EQ(StepToward(Vec3{0, -5, 0}, Vec3{0, -10, 0}, 13.3f), (Vec3{0, -10, 0}));
  EXPECT_EQ(StepToward(Vec3{0, 0, 0}, Vec3{0, 10, 0}, -3), (Vec3{0, -3, 0}));
  // With no distance left there is no direction to back away in, so the point stays.
  EXPECT_EQ(StepToward(Vec3{1, 1, 0}, Vec3{1, 1, 0}, -3), (Vec3{1, 1, 0}));
}

TEST(GeometryTest, AffineInverseRoundTrips) {
  const Affine2D m = Affine2D::Of({10, -4, 0}, 30, {2, 0.5f, 1});
  Affine2D inverse;
  ASSERT_TRUE(m.Invert(inverse));
  const Vec2 back = inverse.Apply(m.Apply({3, 7}));
  EXPECT_NEAR(back.x, 3, 1e-4);
  EXPECT_NEAR(back.y, 7, 1e-4);
  // An x scale of 0 flattens the plane to a line, which cannot be undone.
  EXPECT_FALSE(Affine2D::Of({}, 0, {0, 1, 1}).Invert(inverse));
}

}  // namespace
}  // namespace briskal
