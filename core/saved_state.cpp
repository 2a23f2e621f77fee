#include "core/saved_state.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstddef>

namespace briskal {
namespace {

[[nodiscard]] std::string_view Trim(std::string_view text) noexcept {
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

[[nodiscard]] bool EqualsIgnoringCase(std::string_view a, std::string_view b) noexcept {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

[[nodiscard]] std::int32_t ParsePosition(std::string_view piece) noexcept {
  piece = Trim(piece);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  if (piece.empty() || error != std::errc{} || end != piece.data() + piece.size()) return 0;
  return value >= 0 && value < REEL_LENGTH ? value : 0;
}

}  // namespace

std::optional<bool> ParseBool(std::string_view text) noexcept {
  text = Trim(text);
  if (EqualsIgnoringCase(text, kTrueText)) return true;
  if (EqualsIgnoringCase(text, kFalseText)) return false;
  return std::nullopt;
}

StopPositions ParseReelPositions(std::string_view text) noexcept {
  StopPositions positions{};
  for (auto& position : positions) {
    const std::size_t bar = text.find('|');
    position = ParsePosition(text.substr(0, bar));
    text = bar == std::string_view::npos ? std::string_view{} : text.substr(bar + 1);
  }
  return positions;
}

std::string ReelPositionsText(const StopPositions& positions) {
  std::string text;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    if (i > 0) text += '|';
    text += std::to_string(positions[i]);
  }
  return text;
}

}  // namespace briskal
