// The rich-text markup of a label. The parser must give back, in order, every
// character that is not part of a well-formed tag, each in the style of the
// tags open around it, as the fewest spans: none empty, no two neighbours alike.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/rich_text.h"
#include "fuzz/require.h"

namespace briskal {
namespace {

enum class Kind { kBold, kItalic, kSize, kColor };

struct Open {
  Kind kind;
  SpanStyle style;  // what this tag sets; only its own field counts
};

std::optional<int> Hex(char c) {
  const std::string_view digits = "0123456789abcdef";
  const char lower = c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c;
  const std::size_t at = digits.find(lower);
  if (at == std::string_view::npos) return std::nullopt;
  return static_cast<int>(at);
}

// A point size: decimal digits only, 1 up to the largest int.
std::optional<float> ModelSize(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  long long value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > INT32_MAX) return std::nullopt;
  }
  if (value == 0) return std::nullopt;
  return static_cast<float>(value);
}

std::optional<Color> ModelColor(std::string_view text) {
  if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; 1 + 2 * i < text.size(); ++i) {
    const auto high = Hex(text[1 + 2 * i]), low = Hex(text[2 + 2 * i]);
    if (!high || !low) return std::nullopt;
    channels[i] = static_cast<float>(*high * 16 + *low) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<Open> ModelOpening(std::string_view body) {
  if (body == "b") return Open{Kind::kBold, {.bold = true}};
  if (body == "i") return Open{Kind::kItalic, {.italic = true}};
  if (body.starts_with("size=")) {
    if (const auto size = ModelSize(body.substr(5))) return Open{Kind::kSize, {.size = size}};
  }
  if (body.starts_with("color=")) {
    if (const auto color = ModelColor(body.substr(6))) return Open{Kind::kColor, {.color = color}};
  }
  return std::nullopt;
}

std::optional<Kind> ModelClosing(std::string_view body) {
  if (body == "/b") return Kind::kBold;
  if (body == "/i") return Kind::kItalic;
  if (body == "/size") return Kind::kSize;
  if (body == "/color") return Kind::kColor;
  return std::nullopt;
}

// Each open tag sets its field; the innermost size and colour win.
SpanStyle StyleOf(const std::vector<Open>& open) {
  SpanStyle style;
  for (const Open& tag : open) {
    style.bold = style.bold || tag.style.bold;
    style.italic = style.italic || tag.style.italic;
    if (tag.kind == Kind::kSize) style.size = tag.style.size;
    if (tag.kind == Kind::kColor) style.color = tag.style.color;
  }
  return style;
}

struct Character {
  char c;
  SpanStyle style;
};

// A tag is '<', its body, and the first '>' after it; a closing tag is
// well-formed only when it closes the innermost open tag.
std::vector<Character> ModelText(std::string_view text) {
  std::vector<Character> out;
  std::vector<Open> open;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t end = text[i] == '<' ? text.find('>', i + 1) : std::string_view::npos;
    if (end != std::string_view::npos) {
      const std::string_view body = text.substr(i + 1, end - i - 1);
      if (const auto tag = ModelOpening(body)) {
        open.push_back(*tag);
        i = end;
        continue;
      }
      const auto closing = ModelClosing(body);
      if (closing && !open.empty() && open.back().kind == *closing) {
        open.pop_back();
        i = end;
        continue;
      }
    }
    out.push_back({text[i], StyleOf(open)});
  }
  return out;
}

}  // namespace
}  // namespace briskal

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace briskal;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<TextSpan> spans = ParseRichText(text);
  const std::vector<Character> expected = ModelText(text);

  std::size_t at = 0;
  for (std::size_t s = 0; s < spans.size(); ++s) {
    FUZZ_REQUIRE(!spans[s].text.empty());
    if (s > 0) FUZZ_REQUIRE(!(spans[s].style == spans[s - 1].style));
    for (const char c : spans[s].text) {
      FUZZ_REQUIRE(at < expected.size());
      FUZZ_REQUIRE(c == expected[at].c && spans[s].style == expected[at].style);
      ++at;
    }
  }
  FUZZ_REQUIRE(at == expected.size());
  return 0;
}
