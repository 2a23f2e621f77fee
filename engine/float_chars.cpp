/*
 * Reads and writes floats as text, through the standard library where its feature macro announces
 * the float forms and otherwise through strtof and snprintf. For reading, NumberLength first
 * measures the prefix to accept, so that strtof never sees forms that only it would take, such as
 * hexadecimal or a leading plus. For writing, ShortestDigits finds the digits, Fixed and
 * Scientific lay them out, and the shorter text is copied to the caller's range.
 */
#include "engine/float_chars.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

namespace briskal {
namespace {

[[nodiscard]] bool IsDigit(char c) noexcept {
  return c >= '0' && c <= '9';
}

// The word must be in lower-case letters. Setting bit 0x20 turns 'I' (0x49) into 'i' (0x69), and
// no character but the two cases of a letter gives that letter.
[[nodiscard]] bool StartsWithIgnoringCase(std::string_view text, std::string_view word) noexcept {
  if (text.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if ((text[i] | 0x20) != word[i]) return false;
  return true;
}

// The length of the longest prefix std::from_chars reads as a float; 0 when none.
[[nodiscard]] std::size_t NumberLength(std::string_view text) noexcept {
  std::size_t at = text.starts_with('-') ? 1 : 0;
  const std::string_view rest = text.substr(at);
  // The longer word goes first, or "infinity" would be cut after three characters.
  if (StartsWithIgnoringCase(rest, "infinity")) return at + 8;
  if (StartsWithIgnoringCase(rest, "inf")) return at + 3;
  if (StartsWithIgnoringCase(rest, "nan")) {
    at += 3;
    // nan(letters, digits and _), taken only when the bracket closes.
    if (at < text.size() && text[at] == '(') {
      std::size_t end = at + 1;
      while (end < text.size() &&
             (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
        ++end;
      if (end < text.size() && text[end] == ')') return end + 1;
    }
    // With the bracket left open, as in "nan(ab", only the three letters count.
    return at;
  }
  // Digits on both sides of the point are counted together, so "5." and ".5" are numbers but "."
  // is not.
  std::size_t digits = 0;
  while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
  }
  if (digits == 0) return 0;
  // An exponent counts only with a digit.
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    // Looks ahead without moving `at`: in "1e+x" no digit follows the sign, so the number is just
    // "1".
    std::size_t exponent = at + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    if (exponent < text.size() && IsDigit(text[exponent])) {
      while (exponent < text.size() && IsDigit(text[exponent])) ++exponent;
      at = exponent;
    }
  }
  return at;
}

[[nodiscard]] std::to_chars_result Copy(char* first, char* last, std::string_view text) noexcept {
  // Nothing is written unless the whole text fits.
  if (static_cast<std::size_t>(last - first) < text.size())
    return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc{}};
}

// The shortest decimal digits that read back as the value (never 0, inf or
// nan), and the power of ten of the first: digits "125", exponent -1 is 0.125.
struct Shortest {
  std::string digits;
  int exponent = 0;
};

[[nodiscard]] Shortest ShortestDigits(float value) {
  char text[32];
  // Tries one more digit each round until the text reads back as the same float. For 0.125,
  // "1e-01" and "1.2e-01" fail and "1.25e-01" succeeds, giving digits "125" and exponent -1.
  for (int precision = 0;; ++precision) {
    std::snprintf(text, sizeof text, "%.*e", precision, static_cast<double>(value));
    // Nine significant digits always read back, so the loop ends there at the latest.
    if (precision >= 8 || std::strtof(text, nullptr) == value) break;
  }
  Shortest shortest;
  const char* p = text;
  if (*p == '-') ++p;
  for (; *p != 'e'; ++p)
    if (IsDigit(*p)) shortest.digits += *p;
  shortest.exponent = std::atoi(p + 1);
  while (shortest.digits.size() > 1 && shortest.digits.back() == '0') shortest.digits.pop_back();
  return shortest;
}

[[nodiscard]] std::string Scientific(const Shortest& s) {
  std::string text(1, s.digits.front());
  if (s.digits.size() > 1) text.append(".").append(s.digits, 1);
  const int magnitude = std::abs(s.exponent);
  text.append(s.exponent < 0 ? "e-" : "e+");
  // The exponent has at least two digits, as in "1.5e+07".
  if (magnitude < 10) text.push_back('0');
  return text.append(std::to_string(magnitude));
}

// Places the point by the exponent. Digits "125" give "0.00125" for exponent -3, "12.5" for 1 and
// "12500" for 4.
[[nodiscard]] std::string Fixed(const Shortest& s, float value) {
  const auto count = static_cast<int>(s.digits.size());
  std::string text;
  if (s.exponent < 0) {
    text.append("0.").append(static_cast<std::size_t>(-s.exponent - 1), '0').append(s.digits);
  } else if (s.exponent >= count - 1) {
    // A whole number is written exactly, as long as its shortest digits would be.
    char whole[64];
    // Padding the shortest digits with zeros could change the number: 1073741824 has the digits
    // "10737418" and would become 1073741800. The largest float has 39 digits, so the buffer is
    // big enough.
    std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
    text = whole;
  } else {
    const auto point = static_cast<std::size_t>(s.exponent + 1);
    text.append(s.digits, 0, point).append(".").append(s.digits, point);
  }
  return text;
}

}  // namespace

std::from_chars_result PortableFloatFromChars(const char* first, const char* last,
                                              float& value) noexcept {
  const std::size_t length =
      NumberLength(std::string_view(first, static_cast<std::size_t>(last - first)));
  if (length == 0) return {first, std::errc::invalid_argument};
  // strtof reads up to a terminating zero, which the text need not have.
  char buffer[64];
  std::string copy;
  const char* text = buffer;
  // Up to 63 characters and the zero fit on the stack; a longer number is copied to the heap
  // instead of being cut.
  if (length < sizeof buffer) {
    std::memcpy(buffer, first, length);
    buffer[length] = '\0';
  } else {
    copy.assign(first, length);
    text = copy.c_str();
  }
  // strtof leaves errno alone on success, so an old ERANGE must be cleared first.
  errno = 0;
  const float read = std::strtof(text, nullptr);
  // ERANGE may also come with a tiny denormal result, which is still usable, so only infinity or
  // zero counts as out of range. The caller's value then stays unchanged.
  if (errno == ERANGE && (std::isinf(read) || read == 0))
    return {first + length, std::errc::result_out_of_range};
  value = read;
  return {first + length, std::errc{}};
}

std::to_chars_result PortableFloatToChars(char* first, char* last, float value) noexcept {
  // signbit also sees the sign of negative zero, which is written "-0".
  const std::string_view sign = std::signbit(value) ? "-" : "";
  std::string text(sign);
  if (std::isnan(value)) {
    text += "nan";
  } else if (std::isinf(value)) {
    text += "inf";
  } else if (value == 0) {
    text += "0";
  } else {
    const Shortest shortest = ShortestDigits(value);
    // 10000 ties with "1e+04" at five characters and stays fixed, while 100000 loses to "1e+05".
    const std::string fixed = Fixed(shortest, value);
    const std::string scientific = Scientific(shortest);
    // A tie goes to the fixed form.
    text += scientific.size() < fixed.size() ? scientific : fixed;
  }
  return Copy(first, last, text);
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) noexcept {
  return std::from_chars(first, last, value);
}

std::to_chars_result FloatToChars(char* first, char* last, float value) noexcept {
  return std::to_chars(first, last, value);
}

#else

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) noexcept {
  return PortableFloatFromChars(first, last, value);
}

std::to_chars_result FloatToChars(char* first, char* last, float value) noexcept {
  return PortableFloatToChars(first, last, value);
}

#endif

}  // namespace briskal
