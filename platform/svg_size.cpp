#include "platform/svg_size.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/float_chars.h"

namespace briskal {
namespace {

// The value of `name="..."` (or single quotes) inside one tag.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
  // Goes past longer names that end in the one sought: in stroke-width="2" width="64" the first
  // hit follows a hyphen and is skipped, and the second gives 64.
  for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    const bool wordStart = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' ||
                                      tag[at - 1] == '\t' || tag[at - 1] == '\r');
    std::size_t i = at + name.size();
    while (i < tag.size() && tag[i] == ' ') ++i;
    if (!wordStart || i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && tag[i] == ' ') ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
    const char quote = tag[i];
    const std::size_t end = tag.find(quote, i + 1);
    if (end == std::string_view::npos) return std::nullopt;
    return tag.substr(i + 1, end - i - 1);
  }
  return std::nullopt;
}

// A number reads "inf" and "nan" too; neither sizes a picture.
bool IsSize(float value) {
  return std::isfinite(value) && value > 0;
}

// Accepts 64 and 64px. For 100% the number reads but the unit left over is a percent sign, so it
// is refused.
std::optional<float> Length(std::string_view text) {
  float value = 0;
  const auto [end, error] = FloatFromChars(text.data(), text.data() + text.size(), value);
  const std::string_view unit(end, text.data() + text.size() - end);
  if (error != std::errc{} || !IsSize(value) || (!unit.empty() && unit != "px"))
    return std::nullopt;
  return value;
}

std::optional<Vec2> ViewBoxSize(std::string_view text) {
  float numbers[4];
  const char* p = text.data();
  const char* const end = text.data() + text.size();
  for (float& n : numbers) {
    while (p < end && (*p == ' ' || *p == ',')) ++p;
    const auto result = FloatFromChars(p, end, n);
    if (result.ec != std::errc{}) return std::nullopt;
    p = result.ptr;
  }
  // Only the last two numbers are the size, so "0 0 24 12" gives 24 by 12; the first two may be
  // zero or negative.
  if (!IsSize(numbers[2]) || !IsSize(numbers[3])) return std::nullopt;
  return Vec2{numbers[2], numbers[3]};
}

// The game's largest picture holds about 2300 numbers.
constexpr std::size_t kMaxNumbers = 100000;

bool StartsNumber(char c) {
  return (c >= '0' && c <= '9') || c == '.';
}

// The widest stroke the document names, as an attribute or in a style.
float WidestStroke(std::string_view document) {
  constexpr std::string_view kName = "stroke-width";
  float widest = 0;
  for (std::size_t at = document.find(kName); at != std::string_view::npos;
       at = document.find(kName, at + kName.size())) {
    std::size_t i = at + kName.size();
    while (i < document.size() && (document[i] == ' ' || document[i] == '=' || document[i] == ':' ||
                                   document[i] == '"' || document[i] == '\''))
      ++i;
    float width = 0;
    const auto result =
        FloatFromChars(document.data() + i, document.data() + document.size(), width);
    if (result.ec == std::errc::result_out_of_range) return HUGE_VALF;
    if (result.ec == std::errc{} && width > widest) widest = width;
  }
  return widest;
}

std::size_t Numbers(std::string_view document) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < document.size(); ++i)
    if (StartsNumber(document[i]) && (i == 0 || !StartsNumber(document[i - 1]))) ++count;
  return count;
}

}  // namespace

std::string SvgWorkProblem(std::string_view document, Vec2 size) {
  const float side = std::max(size.x, size.y);
  if (const float widest = WidestStroke(document); widest > side)
    return "a stroke " + std::to_string(widest) + " wide on a picture " + std::to_string(side) +
           " across";
  if (Numbers(document) > kMaxNumbers)
    return "more than " + std::to_string(kMaxNumbers) + " numbers";
  return {};
}

std::optional<Vec2> SvgDocumentSize(std::string_view document) {
  const std::size_t open = document.find("<svg");
  if (open == std::string_view::npos) return std::nullopt;
  const std::size_t close = document.find('>', open);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view tag = document.substr(open, close - open);
  const auto width = Attribute(tag, "width"), height = Attribute(tag, "height");
  // Both must read: a width of 100% with a height of 50 is dropped as a pair, never mixed with one
  // side of the viewBox.
  if (width && height) {
    const auto w = Length(*width), h = Length(*height);
    if (w && h) return Vec2{*w, *h};
  }
  if (const auto box = Attribute(tag, "viewBox")) return ViewBoxSize(*box);
  return std::nullopt;
}

}  // namespace briskal
