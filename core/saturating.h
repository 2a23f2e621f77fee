#pragma once

// Sums of saved numbers stop at the limit of their type: a balance, a count
// or a total at the top of its range stays there rather than wrapping round
// to a negative number (or, in a sanitizer build, aborting the game).

#include <concepts>
#include <limits>

namespace briskal {

// a + b, clamped to the range of a's type; b may be of a narrower type.
template <std::signed_integral T, std::signed_integral U>
[[nodiscard]] constexpr T SaturatingAdd(T a, U b) noexcept {
  static_assert(sizeof(U) <= sizeof(T), "the sum takes the type of the first operand");
  T sum{};
  if (!__builtin_add_overflow(a, static_cast<T>(b), &sum)) return sum;
  return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

}  // namespace briskal
