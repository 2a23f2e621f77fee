// A downloaded or cached banner picture, PNG or JPEG bytes, decoded into
// pixels the way the cross-promotion banner decodes them. Whatever the bytes
// declare, the pixels stay within the picture limit, fill their size, and
// come back the same through the cache's PNG form.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/require.h"
#include "platform/picture_codec.h"
#include "platform/picture_limit.h"

namespace briskal {
namespace {

// Small, so that a picture the limit lets through decodes quickly.
const PictureLimit kLimit = PictureLimit{}.Within(256);

void RequireWhole(const PixelData& pixels) {
  FUZZ_REQUIRE(pixels.width >= 1 && pixels.height >= 1);
  FUZZ_REQUIRE(pixels.width <= kLimit.maxSide() && pixels.height <= kLimit.maxSide());
  FUZZ_REQUIRE(pixels.rgba.size() == static_cast<std::size_t>(pixels.width) * pixels.height * 4);
}

}  // namespace
}  // namespace briskal

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace briskal;
  const auto pixels =
      DecodePixels(std::string_view(reinterpret_cast<const char*>(data), size), kLimit);
  if (!pixels) return 0;
  RequireWhole(*pixels);

  const auto png = EncodePng(*pixels);
  FUZZ_REQUIRE(png);
  const auto again = DecodePixels(*png, kLimit);
  FUZZ_REQUIRE(again && again->width == pixels->width && again->height == pixels->height &&
               again->rgba == pixels->rgba);

  const auto jpeg = EncodeJpeg(*pixels, 80);
  FUZZ_REQUIRE(jpeg);
  const auto lossy = DecodePixels(*jpeg, kLimit);
  FUZZ_REQUIRE(lossy && lossy->width == pixels->width && lossy->height == pixels->height);
  RequireWhole(*lossy);
  return 0;
}
