/*
 * Holds the portable float reader and writer to std::from_chars and std::to_chars. ReadWith and
 * WriteWith take the conversion as a template argument, so one text or value goes through both
 * implementations and the results are compared: error, characters used and bits when reading, the
 * exact text when writing. Fixed lists cover the edge cases, then random bit patterns go out to
 * text and back in. Nearly all expected results are computed by the library at run time, so these
 * tests build only where it converts floats.
 */
#include "engine/float_chars.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>

namespace briskal {
namespace {

// The standard library's own float conversions are what the stand-ins must match.
struct Read {
  std::errc error;
  std::size_t used;
  float value;
};

template <auto FromChars>
Read ReadWith(std::string_view text) {
  // Preset so that the result is defined even when a conversion fails and leaves its output
  // untouched, as std::from_chars does on text that is no number.
  float value = -12345.0f;
  const auto [end, error] = FromChars(text.data(), text.data() + text.size(), value);
  return {error, static_cast<std::size_t>(end - text.data()), value};
}

// The library function is overloaded, so its bare name cannot be deduced as an auto template
// argument; a lambda without captures can be one.
constexpr auto StdFromChars = [](const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value);
};

template <auto ToChars>
std::string WriteWith(float value) {
  // The shortest text of a float is far below 64 characters, so lack of room is never the reason
  // for an error here. No terminator is written, hence the string built from the returned end.
  char buffer[64];
  const auto [end, error] = ToChars(buffer, buffer + sizeof buffer, value);
  EXPECT_EQ(error, std::errc{});
  return std::string(buffer, end);
}

constexpr auto StdToChars = [](char* first, char* last, float value) {
  return std::to_chars(first, last, value);
};

TEST(FloatChars, ReadsWhatTheStandardLibraryReads) {
  for (const std::string_view text : {"0",        "-0",
                                      "1",        "12.5",
                                      "0.125",    ".5",
                                      "5.",       "-3.25e2",
                                      "1e-3",     "1E+3",
                                      "12px",     "1e",
                                      "1e+",      "2.5e-x",
                                      "inf",      "-INF",
                                      "infinity", "infinit",
                                      "nan",      "NaN(abc_1)",
                                      "nan(",     "3.4028235e38",
                                      "1e39",     "-1e39",
                                      "1e-50",    "1.17549435e-38",
                                      "1e-40",    "",
                                      "-",        ".",
                                      "+1",       " 1",
                                      "0x10",     "abc",
                                      "007",      "123456789012345678901234567890"}) {
    const Read expected = ReadWith<StdFromChars>(text);
    const Read portable = ReadWith<PortableFloatFromChars>(text);
    EXPECT_EQ(portable.error, expected.error) << text;
    EXPECT_EQ(portable.used, expected.used) << text;
    // Values count only on success. They are compared by bits because -0 and 0 are equal as
    // floats; a NaN has many bit patterns, so for it only the error and the length must agree.
    if (expected.error == std::errc{} && !std::isnan(expected.value)) {
      EXPECT_EQ(std::bit_cast<std::uint32_t>(portable.value),
                std::bit_cast<std::uint32_t>(expected.value))
          << text;
    }
  }
}

TEST(FloatChars, WritesWhatTheStandardLibraryWrites) {
  // The shorter of fixed and scientific notation wins, and a tie goes to fixed: 0.001 and 1e-03
  // both take five characters, so 0.001 is written plainly, while 0.0001 takes six against five
  // for 1e-04.
  for (const float value : {0.0f,
                            -0.0f,
                            1.0f,
                            -1.0f,
                            0.5f,
                            0.1f,
                            0.3f,
                            1.5f,
                            100.0f,
                            12345.678f,
                            1e10f,
                            1e-4f,
                            1e-5f,
                            123456789.0f,
                            0.001f,
                            3.14159265f,
                            1e30f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()})
    EXPECT_EQ(WriteWith<PortableFloatToChars>(value), WriteWith<StdToChars>(value)) << value;
}

// Floats of every magnitude, drawn from their bit patterns: the same text,
// which reads back as the same float.
TEST(FloatChars, WritesAnyFloatAsTheStandardLibraryDoes) {
  std::mt19937 generator(7);
  for (int i = 0; i < 200000; ++i) {
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(generator()));
    // Patterns with every exponent bit set, about one in 256, are infinities and NaNs; the fixed
    // list above writes those.
    if (!std::isfinite(value)) continue;
    const std::string portable = WriteWith<PortableFloatToChars>(value);
    ASSERT_EQ(portable, WriteWith<StdToChars>(value));
    const Read back = ReadWith<PortableFloatFromChars>(portable);
    ASSERT_EQ(back.error, std::errc{}) << portable;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(back.value), std::bit_cast<std::uint32_t>(value))
        << portable;
  }
}

TEST(FloatChars, ReportsTooSmallABuffer) {
  // 12.25 needs five characters, so three cannot hold it.
  char buffer[3];
  EXPECT_EQ(PortableFloatToChars(buffer, buffer + sizeof buffer, 12.25f).ec,
            std::errc::value_too_large);
}

}  // namespace
}  // namespace briskal
