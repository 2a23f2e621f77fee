/*
 * Checks the seeded generator's integer draw: range, repeatability and empty ranges.
 */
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
  // 10000 draws over ten values average 1000 each; 800 leaves room for chance.
  for (int count : seen) EXPECT_GT(count, 800);
}

TEST(RandomTest, SameSeedSameSequenceAndEmptyRangeGivesLowerBound) {
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.R(0, 1000), b.R(0, 1000));
  EXPECT_EQ(a.R(5, 5), 5);
  EXPECT_EQ(a.R(5, 2), 5);
  // This range spans 2^32 - 1 values, more than a signed 32-bit width can hold.
  const int wide = a.R(INT32_MIN, INT32_MAX);
  EXPECT_LT(wide, INT32_MAX);
}

}  // namespace
}  // namespace briskal
