// The float texts of the saved state and of SVG sizes, where the standard
// library lacks them (the browser build): the portable reader reads what
// std::from_chars reads, to the same bits and the same end, and the
// portable writer writes each float it read as std::to_chars does.

#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/float_chars.h"
#include "fuzz/require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace briskal;
  const char* first = reinterpret_cast<const char*>(data);
  const char* last = first + size;
  float expected = 1.5f, portable = 1.5f;
  const auto standard = std::from_chars(first, last, expected);
  const auto stand_in = PortableFloatFromChars(first, last, portable);
  FUZZ_REQUIRE(stand_in.ec == standard.ec);
  FUZZ_REQUIRE(stand_in.ptr == standard.ptr);
  if (standard.ec != std::errc{}) return 0;
  FUZZ_REQUIRE(std::isnan(expected) == std::isnan(portable));
  if (std::isnan(expected)) return 0;
  FUZZ_REQUIRE(std::bit_cast<std::uint32_t>(portable) == std::bit_cast<std::uint32_t>(expected));

  char written[64], writtenPortably[64];
  const auto end = std::to_chars(written, written + sizeof written, expected).ptr;
  const auto portableEnd =
      PortableFloatToChars(writtenPortably, writtenPortably + sizeof writtenPortably, expected).ptr;
  FUZZ_REQUIRE(std::string(written, end) == std::string(writtenPortably, portableEnd));
  return 0;
}
