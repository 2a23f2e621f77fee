/*
 * Reads saved integers without regard to locale: the text is trimmed, its sign and digits are
 * checked by hand, and std::from_chars then converts it and checks the range of the requested
 * width.
 */
#include "persistence/integer_text.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace briskal {
namespace {

[[nodiscard]] bool IsWhite(char c) noexcept {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

[[nodiscard]] bool IsDigit(char c) noexcept {
  return c >= '0' && c <= '9';
}

template <typename Integer>
[[nodiscard]] std::optional<Integer> ParseInteger(std::string_view text) noexcept {
  text = TrimWhite(text);
  const char* const first = text.data();
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Refuses empty text, a lone sign and a doubled one: "+-5" has "-5" left here, which from_chars
  // would read as -5.
  if (text.empty() || !std::all_of(text.begin(), text.end(), IsDigit)) return std::nullopt;
  // from_chars reads a minus sign but not a plus, so it gets the minus back.
  const char* const begin = negative ? first : text.data();
  Integer value{};
  const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
  // For 32 bits "2147483648" is all digits yet fails here, one past the largest value.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string_view TrimWhite(std::string_view text) noexcept {
  while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<std::int32_t> ParseInt32(std::string_view text) noexcept {
  return ParseInteger<std::int32_t>(text);
}

std::optional<std::int64_t> ParseInt64(std::string_view text) noexcept {
  return ParseInteger<std::int64_t>(text);
}

}  // namespace briskal
