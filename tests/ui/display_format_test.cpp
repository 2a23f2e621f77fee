/*
 * Checks the three text formatters by tables of inputs and expected strings: grouped whole
 * numbers, a value put into a format's placeholders, and time spans given in ticks. The functions
 * are called directly, with no scene or game, and each failure prints the input that caused it.
 */
#include "ui/display_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace briskal {
namespace {

TEST(DisplayFormatTest, N0GroupsEveryThreeDigits) {
  struct Case {
    std::int64_t value;
    std::string expect;
  };
  // The smallest 64-bit value has no positive counterpart, so a formatter that simply negated its
  // input would overflow on it.
  for (const Case& c :
       {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{1234567, "1,234,567"},
        Case{-4000, "-4,000"},
        Case{std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"}})
    EXPECT_EQ(FormatN0(c.value), c.expect) << c.value;
}

TEST(DisplayFormatTest, WithPutsThePlainValueForEveryPlaceholder) {
  struct Case {
    std::string format;
    std::int64_t value;
    std::string expect;
  };
  // Only the exact text {0} is replaced, wherever it occurs. Another index or a missing closing
  // brace passes through unchanged.
  for (const Case& c : {Case{"GET {0} CREDITS", 50, "GET 50 CREDITS"},
                        Case{"WATCH AD & GET {0}", 20, "WATCH AD & GET 20"},
                        Case{"{0}", 1234, "1234"},  // no group separators
                        Case{"{0} and {0}", 7, "7 and 7"}, Case{"no place", 7, "no place"},
                        Case{"{1} {0", 7, "{1} {0"}})
    EXPECT_EQ(FormatWith(c.format, c.value), c.expect) << c.format;
}

TEST(DisplayFormatTest, TimeSpanShowsComponentsAndDropsTheRest) {
  constexpr std::int64_t s = kTicksPerSecond;
  struct Case {
    std::int64_t ticks;
    std::string format, expect;
  };
  // 3723.9 seconds in ticks. The product 9 * s comes before the division, so the integer
  // arithmetic keeps the fraction.
  const std::int64_t oneTwoThree = (3600 + 2 * 60 + 3) * s + 9 * s / 10;  // 1 h 2 min 3.9 s
  for (const Case& c : {
           Case{oneTwoThree, "hh\\:mm\\:ss", "01:02:03"},
           Case{oneTwoThree, "mm\\:ss", "02:03"},                  // whole hours not shown
           Case{(26 * 3600 + 5) * s, "hh\\:mm\\:ss", "02:00:05"},  // whole days not shown
           Case{-oneTwoThree, "hh\\:mm\\:ss", "01:02:03"},         // magnitude, no sign
           Case{s - 1, "mm\\:ss", "00:00"},
           Case{0, "hh\\:mm\\:ss", "00:00:00"},
       })
    EXPECT_EQ(FormatTimeSpan(c.ticks, c.format), c.expect) << c.ticks << " " << c.format;
}

}  // namespace
}  // namespace briskal
