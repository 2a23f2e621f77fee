#pragma once

#include <charconv>

namespace briskal {

// std::from_chars and std::to_chars for float, for every standard library:
// Emscripten's libc++ has only the integer ones. Where the standard library
// has them, these are they; elsewhere the portable forms below stand in.

// As std::from_chars(first, last, value): the "C" locale's decimal form or
// inf / nan, no leading white space, no plus sign; the longest prefix that
// forms a number is read.
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) noexcept;

// As std::to_chars(first, last, value): the shortest text that reads back as
// the same float, in fixed or scientific form, whichever is shorter.
std::to_chars_result FloatToChars(char* first, char* last, float value) noexcept;

// The stand-ins, on the C library's strtof and snprintf; here for the tests.
std::from_chars_result PortableFloatFromChars(const char* first, const char* last,
                                              float& value) noexcept;
std::to_chars_result PortableFloatToChars(char* first, char* last, float value) noexcept;

}  // namespace briskal
