#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/clock.h"

namespace briskal {

// The saved form of a UTC date-time: "2026-12-22 21:46:59", the same on every
// device whatever its culture, exact to the second, no zone.

// Fractions of a second are dropped (rounded toward the past).
[[nodiscard]] std::string FormatDateTime(UtcTime time);
// Only the exact form above, with fields in range (a real calendar day, hours
// 0-23, minutes and seconds 0-59); nullopt for anything else.
[[nodiscard]] std::optional<UtcTime> ParseDateTime(std::string_view text);

}  // namespace briskal
