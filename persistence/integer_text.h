#pragma once

// The text form of saved integers, the same for both widths and whatever the
// device's culture: optional white space around, an optional sign, decimal
// digits. Every integer the game reads back goes through here, so a text that
// reads as a number under one key reads as the same number under any other.

#include <cstdint>
#include <optional>
#include <string_view>

namespace briskal {

// Without the white space around it: space, tab, line feed, vertical tab,
// form feed, carriage return.
[[nodiscard]] std::string_view TrimWhite(std::string_view text) noexcept;

// A value outside the type's range fails, as does anything but the form above.
[[nodiscard]] std::optional<std::int32_t> ParseInt32(std::string_view text) noexcept;
[[nodiscard]] std::optional<std::int64_t> ParseInt64(std::string_view text) noexcept;

}  // namespace briskal
