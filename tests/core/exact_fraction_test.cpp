/*
 * Checks how fractions of 128-bit integers become text: rounded to significant digits, rounded to
 * fixed decimals, or exact in lowest terms. A zero denominator gives "undefined" in both rounded
 * forms.
 */
#include "core/exact_fraction.h"

#include <gtest/gtest.h>

namespace briskal {
namespace {

TEST(ExactFractionTest, SignificantDigitsRoundHalfUpAndCarry) {
  struct Case {
    UInt128 numerator;
    UInt128 denominator;
    int digits;
    const char* text;
  };
  // Leading zeros are not significant, and whole digits are never dropped, so 4000 to 2 digits
  // stays 4000. A carry can add a place: 0.99999999999995 becomes 1.00000000000, which still has
  // 12 digits.
  const Case cases[] = {
      {1, 3, 12, "0.333333333333"},
      {2, 3, 12, "0.666666666667"},
      {1, 13824, 12, "0.0000723379629630"},
      {1, 8, 2, "0.13"},
      {1, 8, 3, "0.125"},
      {0, 7, 12, "0"},
      {5, 1, 3, "5.00"},
      {4000, 1, 2, "4000"},
      {19999999999999ULL, 20000000000000ULL, 12, "1.00000000000"},
      {999999999999995ULL, 10000000000000000ULL, 12, "0.100000000000"},
      {1, 0, 12, "undefined"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatSignificant({c.numerator, c.denominator}, c.digits), c.text)
        << ToDecimalString(c.numerator) << "/" << ToDecimalString(c.denominator);
  }
}

TEST(ExactFractionTest, FixedDecimalsRoundHalfUpAndCarryIntoTheIntegerPart) {
  struct Case {
    UInt128 numerator;
    UInt128 denominator;
    int decimals;
    const char* text;
  };
  // The decimals stay fixed whatever the carry does: 99.95 to one place is 100.0, and 3.5 to none
  // is 4.
  const Case cases[] = {
      {1, 3, 2, "0.33"},      {2, 3, 2, "0.67"},       {1, 8, 2, "0.13"},
      {1, 8, 3, "0.125"},     {0, 7, 2, "0.00"},       {5, 1, 2, "5.00"},
      {7, 2, 0, "4"},         {9995, 100, 1, "100.0"}, {99999, 1000, 2, "100.00"},
      {1, 0, 2, "undefined"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatFixed({c.numerator, c.denominator}, c.decimals), c.text)
        << ToDecimalString(c.numerator) << "/" << ToDecimalString(c.denominator);
  }
}

TEST(ExactFractionTest, ExactTextIsInLowestTermsAndWide) {
  EXPECT_EQ(ExactText({6, 8}), "3/4");
  EXPECT_EQ(ExactText({0, 8}), "0/1");
  const UInt128 big = UInt128{1} << 127;
  EXPECT_EQ(ToDecimalString(big), "170141183460469231731687303715884105728");
  EXPECT_EQ(ExactText({big, UInt128{1} << 126}), "2/1");
  // Scaling this numerator by 10^12 at one go would overflow 128 bits, so the digits have to come
  // out some other way.
  const UInt128 wide = UInt128{1} << 120;
  EXPECT_EQ(FormatSignificant({wide / 3, wide}, 12), "0.333333333333");
}

}  // namespace
}  // namespace briskal
