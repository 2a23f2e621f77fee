#pragma once

// Exact ratios of 128-bit counts, and their decimal form, for par-sheet figures
// that must not pick up floating-point rounding on the way.

#include <string>

namespace briskal {

__extension__ typedef unsigned __int128 UInt128;

struct Fraction {
  UInt128 numerator = 0;
  UInt128 denominator = 1;
};

[[nodiscard]] UInt128 Gcd(UInt128 a, UInt128 b) noexcept;

// In lowest terms; a zero denominator stays zero (the value is undefined).
[[nodiscard]] Fraction Reduced(UInt128 numerator, UInt128 denominator) noexcept;

[[nodiscard]] std::string ToDecimalString(UInt128 value);

// "numerator/denominator" in lowest terms.
[[nodiscard]] std::string ExactText(const Fraction& f);

// Fixed-point decimal with `digits` significant digits, rounded half up, by
// long division (exact for denominators below 2^124); "undefined" for a zero
// denominator.
[[nodiscard]] std::string FormatSignificant(const Fraction& f, int digits = 12);

// Fixed-point decimal with exactly `decimals` digits after the point, rounded
// half up, by the same long division; "undefined" for a zero denominator.
[[nodiscard]] std::string FormatFixed(const Fraction& f, int decimals);

[[nodiscard]] long double ToLongDouble(const Fraction& f) noexcept;

}  // namespace briskal
