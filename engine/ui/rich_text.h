#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"

namespace briskal {

struct SpanStyle {
  bool bold = false;
  bool italic = false;
  std::optional<float> size;   // <size=N>; otherwise the label's size
  std::optional<Color> color;  // <color=#...>; otherwise the label's colour
  friend bool operator==(const SpanStyle&, const SpanStyle&) = default;
};

struct TextSpan {
  std::string text;
  SpanStyle style;
  friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

// Splits a label's text at its tags <b> <i> <size=N> <color=#rrggbb> and
// <color=#rrggbbaa> (with their closing tags) into runs of one style each.
// Tags nest; one left open runs to the end; anything that is not a
// well-formed tag, or closes a tag that is not open, stays as literal text.
[[nodiscard]] std::vector<TextSpan> ParseRichText(std::string_view text);

// "#rrggbb" or "#rrggbbaa", case-insensitive.
[[nodiscard]] std::optional<Color> ParseHexColor(std::string_view text) noexcept;

}  // namespace briskal
