/*
 * Converts saved switches from text, and reel positions from text and back; unreadable switch text
 * comes back as nullopt for the caller to settle, while a bad reel piece becomes 0 without
 * disturbing its neighbours.
 */
#include "core/saved_state.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

#include "persistence/integer_text.h"

namespace briskal {
namespace {

[[nodiscard]] bool EqualsIgnoringCase(std::string_view a, std::string_view b) noexcept {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // std::tolower is undefined for a negative char other than EOF, hence the casts.
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// A saved reel reads like every other saved integer; one that is not a strip
// position stands at 0.
[[nodiscard]] std::int32_t ParsePosition(std::string_view piece) noexcept {
  const std::int32_t value = ParseInt32(piece).value_or(0);
  return value >= 0 && value < REEL_LENGTH ? value : 0;
}

}  // namespace

std::optional<bool> ParseBool(std::string_view text) noexcept {
  text = TrimWhite(text);
  if (EqualsIgnoringCase(text, kTrueText)) return true;
  if (EqualsIgnoringCase(text, kFalseText)) return false;
  return std::nullopt;
}

StopPositions ParseReelPositions(std::string_view text) noexcept {
  StopPositions positions{};
  for (auto& position : positions) {
    const std::size_t bar = text.find('|');
    position = ParsePosition(text.substr(0, bar));
    // Without a bar, the substr above has taken the whole rest, and emptying the text leaves the
    // remaining reels at 0: "5|7" gives 5, 7, 0.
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
