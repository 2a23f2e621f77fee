/*
 * Adds pairs of integers at and around the limits of 32 and 64 bits and expects a sum that leaves
 * the range of the first operand's type to stop at that type's limit, and a sum inside the range
 * to come out exact.
 */
#include "core/saturating.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace briskal {
namespace {

constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();

TEST(SaturatingAddTest, StopsAtTheLimitsOfTheFirstOperandsType) {
  EXPECT_EQ(SaturatingAdd(kMax32, 1), kMax32);
  EXPECT_EQ(SaturatingAdd(kMax32 - 1, 1), kMax32);
  EXPECT_EQ(SaturatingAdd(kMin32, -1), kMin32);
  EXPECT_EQ(SaturatingAdd(kMax32, kMin32), -1);
  EXPECT_EQ(SaturatingAdd(kMax64, std::int32_t{4000}), kMax64);
  EXPECT_EQ(SaturatingAdd(kMax64 - 3999, std::int32_t{4000}), kMax64);
  // Lands exactly on the limit; the next line, one lower, must not be clamped.
  EXPECT_EQ(SaturatingAdd(kMax64 - 4000, std::int32_t{4000}), kMax64);
  EXPECT_EQ(SaturatingAdd(kMax64 - 4001, std::int32_t{4000}), kMax64 - 1);
  EXPECT_EQ(SaturatingAdd(kMin64, kMin32), kMin64);
  EXPECT_EQ(SaturatingAdd(std::int64_t{300}, kMax32), 300 + std::int64_t{kMax32});
  // Signed overflow cannot be a constant expression, so compiling this proves the sum avoids it.
  static_assert(SaturatingAdd(kMax32, 1) == kMax32);
}

}  // namespace
}  // namespace briskal
