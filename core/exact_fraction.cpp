/*
 * Turns ratios of unsigned 128-bit counts into text by integer arithmetic. Both decimal formatters
 * take the integer part by division, then get each further digit by multiplying the remainder by
 * ten and dividing again. They round half up by comparing the remainder with its distance to the
 * denominator, which avoids doubling it. No state is shared between calls.
 */
#include "core/exact_fraction.h"

#include <algorithm>

namespace briskal {

// Euclid's algorithm: (12, 18) becomes (18, 12), (12, 6), then (6, 0), giving 6. If one argument
// is zero the result is the other.
UInt128 Gcd(UInt128 a, UInt128 b) noexcept {
  while (b != 0) {
    const UInt128 t = a % b;
    a = b;
    b = t;
  }
  return a;
}

Fraction Reduced(UInt128 numerator, UInt128 denominator) noexcept {
  const UInt128 g = Gcd(numerator, denominator);
  // The divisor is 0 only for 0/0, which must not reach the divisions below.
  if (g <= 1) return {numerator, denominator};
  return {numerator / g, denominator / g};
}

std::string ToDecimalString(UInt128 value) {
  std::string text;
  // The body runs once even for zero, which yields "0". Digits come out lowest first, hence the
  // reversal.
  do {
    text.push_back(static_cast<char>('0' + static_cast<int>(value % 10)));
    value /= 10;
  } while (value != 0);
  std::reverse(text.begin(), text.end());
  return text;
}

std::string ExactText(const Fraction& f) {
  const Fraction r = Reduced(f.numerator, f.denominator);
  return ToDecimalString(r.numerator) + "/" + ToDecimalString(r.denominator);
}

std::string FormatSignificant(const Fraction& f, int digits) {
  if (f.denominator == 0) return "undefined";
  digits = std::max(digits, 1);
  const UInt128 d = f.denominator;
  // All digits, integer part first; `fractionDigits` of them follow the point.
  std::string all = ToDecimalString(f.numerator / d);
  UInt128 rest = f.numerator % d;
  std::size_t fractionDigits = 0;

  // Significant digits start at the first non-zero one.
  const auto significant = [&all] {
    const std::size_t first = all.find_first_not_of('0');
    return first == std::string::npos ? std::size_t{0} : all.size() - first;
  };
  // The second condition ends the loop for a value of exactly zero, which never gains a
  // significant digit. For 1/8 at two digits, `all` grows from "0" to "012" with 4 left, and
  // rounding makes it 0.13.
  while (significant() < static_cast<std::size_t>(digits) && !(significant() == 0 && rest == 0)) {
    rest *= 10;
    all.push_back(static_cast<char>('0' + static_cast<int>(rest / d)));
    rest %= d;
    ++fractionDigits;
  }

  // Round half up on the remainder; a carry out of the first digit adds one.
  if (rest >= d - rest) {
    std::size_t i = all.size();
    while (i > 0 && all[i - 1] == '9') all[--i] = '0';
    // Every digit was a 9 and is now 0, so "999" becomes "1000".
    if (i == 0) {
      all.insert(all.begin(), '1');
    } else {
      ++all[i - 1];
    }
    // The carry can make one digit more significant: drop a trailing zero.
    while (fractionDigits > 0 && significant() > static_cast<std::size_t>(digits)) {
      // 999/1000 at two digits rounds "099" to "100"; dropping one zero gives 1.0.
      all.pop_back();
      --fractionDigits;
    }
  }

  std::string integer = all.substr(0, all.size() - fractionDigits);
  // For an integer part of zero the search finds nothing, and the minimum keeps its last 0.
  const std::size_t firstDigit = std::min(integer.find_first_not_of('0'), integer.size() - 1);
  integer.erase(0, firstDigit);
  if (fractionDigits == 0) return integer;
  return integer + "." + all.substr(all.size() - fractionDigits);
}

std::string FormatFixed(const Fraction& f, int decimals) {
  if (f.denominator == 0) return "undefined";
  decimals = std::max(decimals, 0);
  const UInt128 d = f.denominator;
  std::string integer = ToDecimalString(f.numerator / d);
  std::string fraction;
  UInt128 rest = f.numerator % d;
  for (int i = 0; i < decimals; ++i) {
    rest *= 10;
    fraction.push_back(static_cast<char>('0' + static_cast<int>(rest / d)));
    rest %= d;
  }
  // Round half up, carrying through the fraction into the integer part.
  if (rest >= d - rest) {
    std::size_t i = fraction.size();
    while (i > 0 && fraction[i - 1] == '9') fraction[--i] = '0';
    // With no fraction digits, or only nines, the carry moves into the integer: 1999/1000 at two
    // decimals becomes 2.00, and 5/2 at none becomes 3.
    if (i > 0) {
      ++fraction[i - 1];
    } else {
      std::size_t j = integer.size();
      while (j > 0 && integer[j - 1] == '9') integer[--j] = '0';
      if (j == 0)
        integer.insert(integer.begin(), '1');
      else
        ++integer[j - 1];
    }
  }
  return fraction.empty() ? integer : integer + "." + fraction;
}

long double ToLongDouble(const Fraction& f) noexcept {
  // Each count is rounded to the floating type before the division, so large counts can lose low
  // digits.
  return static_cast<long double>(f.numerator) / static_cast<long double>(f.denominator);
}

}  // namespace briskal
