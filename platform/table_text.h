#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace briskal {

// A table of text names and values as one text, for storage that holds text
// items rather than files: a JSON object of strings, names in ascending byte
// order. It is pure ASCII: every byte outside the printable range is written
// as \u00XX, so any bytes read back as written.
using TextTable = std::map<std::string, std::string, std::less<>>;

[[nodiscard]] std::string TableToText(const TextTable& table);

// Strict: nullopt for anything TableToText does not write, JSON's white space
// apart (an object of strings whose \u escapes stay below 0x100, each name once).
[[nodiscard]] std::optional<TextTable> TableFromText(std::string_view text);

}  // namespace briskal
