/*
 * Builds display text from whole numbers, with integer arithmetic only. FormatN0 and
 * FormatTimeSpan work on an unsigned magnitude, while FormatWith splices in the signed decimal
 * text. No state outlives a call, so the order of calls is free.
 */
#include "ui/display_format.h"

#include <cstddef>

namespace briskal {
namespace {

// The width is a minimum: 5 at width 2 gives "05", while 123 at width 2 stays "123".
void AppendPadded(std::string& out, std::uint64_t value, std::size_t width) {
  const std::string digits = std::to_string(value);
  if (digits.size() < width) out.append(width - digits.size(), '0');
  out += digits;
}

}  // namespace

std::string FormatN0(std::int64_t value) {
  // The magnitude in unsigned arithmetic, so that the most negative value has one.
  const std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  const std::string digits = std::to_string(magnitude);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3 + 1);
  if (value < 0) out += '-';
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: for 1234567 at i = 1 and 4.
    // Testing i > 0 keeps 123456 from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string FormatWith(std::string_view format, std::int64_t value) {
  constexpr std::string_view kPlaceholder = "{0}";
  const std::string text = std::to_string(value);
  std::string out;
  for (std::size_t at = format.find(kPlaceholder); at != std::string_view::npos;
       at = format.find(kPlaceholder)) {
    // Text already written is not searched again, and each pass shortens the format, so the loop
    // ends.
    out.append(format.substr(0, at)).append(text);
    format.remove_prefix(at + kPlaceholder.size());
  }
  return out.append(format);
}

std::string FormatTimeSpan(std::int64_t ticks, std::string_view format) {
  const std::uint64_t magnitude =
      ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
  const std::uint64_t seconds = magnitude / kTicksPerSecond;
  std::string out;
  for (std::size_t i = 0; i < format.size();) {
    const char c = format[i];
    if (c == '\\') {
      // A backslash that ends the format writes nothing.
      if (i + 1 < format.size()) out += format[i + 1];
      i += 2;
      continue;
    }
    std::size_t run = 1;
    while (i + run < format.size() && format[i + run] == c) ++run;
    switch (c) {
      case 'd':
        AppendPadded(out, seconds / 86400, run);
        break;
      case 'h':
        // Hours wrap at 24: 90000 seconds under "hh" gives "01", and the day shows only through
        // 'd'.
        AppendPadded(out, seconds / 3600 % 24, run);
        break;
      case 'm':
        AppendPadded(out, seconds / 60 % 60, run);
        break;
      case 's':
        AppendPadded(out, seconds % 60, run);
        break;
      default:
        out.append(run, c);
        break;
    }
    i += run;
  }
  return out;
}

}  // namespace briskal
