#include "engine/random.h"

#include <gtest/gtest.h>

#include <array>

namespace briskal {
namespace {

TEST(RandomTest, StaysInHalfOpenRangeAndCoversIt) {
  Random random(7);
  std::array<int, 10> seen{};
  for (int i = 0; i < 10000; ++i) {
    const int v = random.R(-3, 7);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 7);
    ++seen[v + 3];
  }
  for (int count : seen) EXPECT_GT(count, 800);
}

TEST(RandomTest, SameSeedSameSequenceAndEmptyRangeGivesLowerBound) {
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.R(0, 1000), b.R(0, 1000));
  EXPECT_EQ(a.R(5, 5), 5);
  EXPECT_EQ(a.R(5, 2), 5);
  const int wide = a.R(INT32_MIN, INT32_MAX);
  EXPECT_LT(wide, INT32_MAX);
}

// A conditional draw is the draw itself when it is made, and leaves the
// generator exactly where it was when it is not.
TEST(RandomTest, ConditionalDrawDrawsAsRWhenMadeAndNothingOtherwise) {
  Random a(9), b(9);
  for (int i = 0; i < 2000; ++i) {
    const bool draw = i % 3 != 0;
    const int range = 1 + i % 97;
    const int got = a.RIf(draw, -5, range);
    if (draw) {
      ASSERT_EQ(got, b.R(-5, range)) << "draw " << i;
    } else {
      ASSERT_EQ(got, range) << "draw " << i;
    }
    ASSERT_EQ(a.Next32(), b.Next32()) << "after draw " << i;
  }
  EXPECT_EQ(a.RIf(true, 5, 5), 5);
  EXPECT_EQ(a.RIf(false, 5, 5), 5);
}

}  // namespace
}  // namespace briskal
