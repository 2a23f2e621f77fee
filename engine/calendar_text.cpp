/*
 * Writes local times as fixed-width text and reads that form back. Reading first matches the shape
 * against a pattern, then cuts the fields out at fixed offsets, and last checks their ranges; a
 * failure at either check gives nullopt. Neither direction applies a time zone.
 */
#include "engine/calendar_text.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace briskal {
namespace {

using std::chrono::days;
using std::chrono::floor;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

constexpr std::string_view kPattern = "dddd-dd-dd dd:dd:dd";

// Fixed-width digits only: from_chars alone would take a sign.
[[nodiscard]] int Field(std::string_view text, std::size_t at, std::size_t width) {
  int value = 0;
  std::from_chars(text.data() + at, text.data() + at + width, value);
  return value;
}

}  // namespace

std::string FormatCalendarText(std::chrono::local_seconds time) {
  // Flooring, unlike truncation, keeps the clock part non-negative before 1970: one second before
  // the epoch gives 1969-12-31 23:59:59.
  const auto day = floor<days>(time);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss clock{time - day};
  std::array<char, 32> text{};
  // A year past 9999 widens the text to 20 characters, which ParseCalendarText rejects by its
  // length.
  const int length = std::snprintf(
      text.data(), text.size(), "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
      static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
      static_cast<int>(clock.seconds().count()));
  return std::string(text.data(), static_cast<std::size_t>(length));
}

std::optional<std::chrono::local_seconds> ParseCalendarText(std::string_view text) {
  if (text.size() != kPattern.size()) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kPattern[i] == 'd' ? !digit : text[i] != kPattern[i]) return std::nullopt;
  }
  const std::chrono::year_month_day date{
      std::chrono::year{Field(text, 0, 4)},
      std::chrono::month{static_cast<unsigned>(Field(text, 5, 2))},
      std::chrono::day{static_cast<unsigned>(Field(text, 8, 2))}};
  const int hour = Field(text, 11, 2);
  const int minute = Field(text, 14, 2);
  const int second = Field(text, 17, 2);
  // The date must pass before the conversion below, which would quietly roll 2023-02-29 over to 1
  // March; second 60 is refused too.
  if (!date.ok() || date.year() < std::chrono::year{1} || hour > 23 || minute > 59 || second > 59) {
    return std::nullopt;
  }
  return std::chrono::local_days{date} + hours{hour} + minutes{minute} + seconds{second};
}

}  // namespace briskal
