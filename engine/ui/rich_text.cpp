/*
 * Turns tagged text into styled spans in one pass from left to right. Characters gather in a
 * pending string, which becomes a span before the style changes. An opening tag puts the current
 * style on a stack, and the matching closing tag brings it back.
 */
#include "engine/ui/rich_text.h"

#include <charconv>

namespace briskal {
namespace {

enum class Tag { kBold, kItalic, kSize, kColor };

// Keeps the whole earlier style, so closing a nested tag returns to the outer value: in
// <size=20>a<size=30>b</size>c the c is 20 again.
struct OpenTag {
  Tag tag;
  SpanStyle styleBefore;
};

std::optional<int> HexDigit(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// The whole text must be a positive integer: "20" is accepted, while "20px", "1.5", "0" and
// numbers too large for an int are refused.
std::optional<float> ParseSize(std::string_view text) noexcept {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value <= 0) return std::nullopt;
  return static_cast<float>(value);
}

// Applies the tag in `body` (the text between < and >) to `style`; false when
// it is no tag of ours.
bool ApplyOpening(std::string_view body, SpanStyle& style, Tag& tag) {
  if (body == "b") {
    tag = Tag::kBold;
    style.bold = true;
    return true;
  }
  if (body == "i") {
    tag = Tag::kItalic;
    style.italic = true;
    return true;
  }
  constexpr std::string_view kSize = "size=", kColor = "color=";
  if (body.starts_with(kSize)) {
    const auto size = ParseSize(body.substr(kSize.size()));
    if (!size) return false;
    tag = Tag::kSize;
    style.size = size;
    return true;
  }
  if (body.starts_with(kColor)) {
    const auto color = ParseHexColor(body.substr(kColor.size()));
    if (!color) return false;
    tag = Tag::kColor;
    style.color = color;
    return true;
  }
  return false;
}

std::optional<Tag> ClosingTag(std::string_view body) noexcept {
  if (body == "/b") return Tag::kBold;
  if (body == "/i") return Tag::kItalic;
  if (body == "/size") return Tag::kSize;
  if (body == "/color") return Tag::kColor;
  return std::nullopt;
}

}  // namespace

std::optional<Color> ParseHexColor(std::string_view text) noexcept {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  // Alpha keeps this 1 when only six digits are given: "#ff8000" becomes 1, 128/255, 0 and 1.
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    const auto high = HexDigit(text[1 + i * 2]), low = HexDigit(text[2 + i * 2]);
    if (!high || !low) return std::nullopt;
    channels[i] = static_cast<float>(*high * 16 + *low) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::vector<TextSpan> ParseRichText(std::string_view text) {
  std::vector<TextSpan> spans;
  std::vector<OpenTag> open;
  SpanStyle style;
  std::string pending;
  // Joins text to the last span when the styles match, so "a<b></b>b" yields the single span "ab".
  const auto flush = [&] {
    if (pending.empty()) return;
    if (!spans.empty() && spans.back().style == style)
      spans.back().text += pending;
    else
      spans.push_back({std::move(pending), style});
    // A moved-from string has unspecified contents, so it must be cleared before reuse.
    pending.clear();
  };

  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t close = text[i] == '<' ? text.find('>', i + 1) : std::string_view::npos;
    if (close == std::string_view::npos) {
      pending += text[i++];
      continue;
    }
    const std::string_view body = text.substr(i + 1, close - i - 1);
    // A copy, because flush must still see the old style for the text before the tag.
    SpanStyle next = style;
    Tag tag{};
    if (ApplyOpening(body, next, tag)) {
      flush();
      open.push_back({tag, style});
      style = next;
      i = close + 1;
      continue;
    }
    // Only the innermost open tag can close: in "<b><i>x</b>" the "</b>" stays as text.
    if (const auto closing = ClosingTag(body);
        closing && !open.empty() && open.back().tag == *closing) {
      flush();
      style = open.back().styleBefore;
      open.pop_back();
      i = close + 1;
      continue;
    }
    // Consumes just the "<", so a tag right after it is still found: "<<b>x" gives a literal "<"
    // and then a bold x.
    pending += text[i++];
  }
  flush();
  return spans;
}

}  // namespace briskal
