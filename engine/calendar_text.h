#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace briskal {

// A date and time of day as text, "2026-12-22 21:46:59": the same on every
// device whatever its culture, exact to the second, no zone. Texts of the
// same zone sort as the moments they name. The fields are held as local
// time: a moment of no zone in particular, which a UTC caller reads as UTC.

[[nodiscard]] std::string FormatCalendarText(std::chrono::local_seconds time);
// Only the exact form above, with fields in range (a real calendar day, years
// 0001 to 9999, hours 0-23, minutes and seconds 0-59); nullopt for anything else.
[[nodiscard]] std::optional<std::chrono::local_seconds> ParseCalendarText(std::string_view text);

}  // namespace briskal
