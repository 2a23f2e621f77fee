// The texts of the saved state, each read from the input: integers of both
// widths, date-times, "Reel" and booleans. Each reader is held to a plain
// model of its form, and every value written reads back as itself.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/saved_state.h"
#include "fuzz/require.h"
#include "persistence/date_time_text.h"
#include "persistence/integer_text.h"

namespace briskal {
namespace {

bool IsWhite(char c) {
  return std::string_view(" \t\n\v\f\r").find(c) != std::string_view::npos;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
  return text;
}

// White space around, an optional sign, digits: the value, held wide enough
// to tell any 64-bit value from one out of range.
std::optional<__int128> ModelInteger(std::string_view text) {
  text = Trimmed(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  constexpr __int128 kBeyond = static_cast<__int128>(1) << 80;
  __int128 value = 0;
  for (const char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    if (value < kBeyond) value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

template <typename Integer>
std::optional<Integer> ModelInRange(std::optional<__int128> value) {
  if (!value || *value < INT64_MIN || *value > INT64_MAX) return std::nullopt;
  const auto wide = static_cast<std::int64_t>(*value);
  if (wide < std::numeric_limits<Integer>::min() || wide > std::numeric_limits<Integer>::max())
    return std::nullopt;
  return static_cast<Integer>(wide);
}

void CheckIntegers(std::string_view text, std::int64_t number) {
  const auto model = ModelInteger(text);
  FUZZ_REQUIRE(ParseInt32(text) == ModelInRange<std::int32_t>(model));
  FUZZ_REQUIRE(ParseInt64(text) == ModelInRange<std::int64_t>(model));
  FUZZ_REQUIRE(ParseInt64(std::to_string(number)) == number);
  FUZZ_REQUIRE(ParseInt64(" +" + std::to_string(number < 0 ? -(number + 1) : number) + "\t") ==
               (number < 0 ? -(number + 1) : number));
  const auto narrow = static_cast<std::int32_t>(number);
  FUZZ_REQUIRE(ParseInt32(std::to_string(narrow)) == narrow);
}

bool IsLeap(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysIn(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// "YYYY-MM-DD hh:mm:ss" with a real calendar day and clock time, in years the
// nanosecond clock holds whole (it reaches from 1677 into 2262).
bool ModelDateTime(std::string_view text) {
  constexpr std::string_view kForm = "0000-00-00 00:00:00";
  if (text.size() != kForm.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (kForm[i] == '0' ? !IsDigit(text[i]) : text[i] != kForm[i]) return false;
  }
  const auto field = [&](std::size_t at, std::size_t width) {
    int value = 0;
    for (std::size_t i = at; i < at + width; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  const int year = field(0, 4), month = field(5, 2), day = field(8, 2);
  return year >= 1678 && year <= 2261 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysIn(year, month) && field(11, 2) <= 23 && field(14, 2) <= 59 &&
         field(17, 2) <= 59;
}

void CheckDateTime(std::string_view text, std::int64_t nanoseconds) {
  const auto parsed = ParseDateTime(text);
  if (ModelDateTime(text)) FUZZ_REQUIRE(parsed);
  // The form is fixed, so a text that parses is the very text its time formats to.
  if (parsed) FUZZ_REQUIRE(FormatDateTime(*parsed) == text);

  using std::chrono::seconds;
  const UtcTime time{UtcTime::duration{nanoseconds}};
  const auto whole = std::chrono::floor<seconds>(time);
  const auto reread = ParseDateTime(FormatDateTime(time));
  if (whole >= std::chrono::ceil<seconds>(UtcTime::min())) {
    FUZZ_REQUIRE(reread == whole);
  } else {
    FUZZ_REQUIRE(!reread);
  }
}

// Piece by piece: a strip position where the piece is one, else 0.
void CheckReel(std::string_view text, std::int64_t number) {
  const StopPositions positions = ParseReelPositions(text);
  std::string_view rest = text;
  for (const std::int32_t position : positions) {
    const std::size_t bar = rest.find('|');
    const auto value = ModelInRange<std::int32_t>(ModelInteger(rest.substr(0, bar)));
    FUZZ_REQUIRE(position == (value && *value >= 0 && *value < REEL_LENGTH ? *value : 0));
    rest = bar == std::string_view::npos ? std::string_view{} : rest.substr(bar + 1);
  }
  StopPositions written{};
  auto bits = static_cast<std::uint64_t>(number);
  for (auto& position : written) {
    position = static_cast<std::int32_t>(bits % REEL_LENGTH);
    bits /= REEL_LENGTH;
  }
  FUZZ_REQUIRE(ParseReelPositions(ReelPositionsText(written)) == written);
}

bool EqualsFolded(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c =
        text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    const char w =
        word[i] >= 'A' && word[i] <= 'Z' ? static_cast<char>(word[i] - 'A' + 'a') : word[i];
    if (c != w) return false;
  }
  return true;
}

void CheckBool(std::string_view text) {
  const std::string_view word = Trimmed(text);
  const std::optional<bool> model = EqualsFolded(word, "true")    ? std::optional(true)
                                    : EqualsFolded(word, "false") ? std::optional(false)
                                                                  : std::nullopt;
  FUZZ_REQUIRE(ParseBool(text) == model);
  FUZZ_REQUIRE(ParseBool(BoolText(true)) == true && ParseBool(BoolText(false)) == false);
}

}  // namespace
}  // namespace briskal

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The first bytes also serve as a value to write and read back.
  std::int64_t number = 0;
  std::memcpy(&number, data, std::min(sizeof number, size));
  briskal::CheckIntegers(text, number);
  briskal::CheckDateTime(text, number);
  briskal::CheckReel(text, number);
  briskal::CheckBool(text);
  return 0;
}
