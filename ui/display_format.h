#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace briskal {

// Whole number with a comma between every group of three digits: 1234567 -> "1,234,567".
[[nodiscard]] std::string FormatN0(std::int64_t value);

// A text with its one placeholder "{0}" (every occurrence) replaced by the
// plain decimal value: "GET {0} CREDITS" with 50 gives "GET 50 CREDITS".
[[nodiscard]] std::string FormatWith(std::string_view format, std::int64_t value);

// Ticks of 100 ns, the unit of countdown spans.
inline constexpr std::int64_t kTicksPerSecond = 10'000'000;

// A time span in a custom format such as "hh\:mm\:ss" or "mm\:ss": "hh"/"h" the
// hours within the day, "mm"/"m" minutes, "ss"/"s" seconds, "dd"/"d" whole days;
// "\x" and any other character stand for themselves. Fractions of a second are
// dropped and a negative span shows its magnitude.
[[nodiscard]] std::string FormatTimeSpan(std::int64_t ticks, std::string_view format);

}  // namespace briskal
