/*
 * Checks the size arithmetic that comes before any decoding. PictureLimit scales a wanted size to
 * fit, says whether a size is allowed and can be tightened, while DeclaredPictureSize reads width
 * and height from the first bytes of a PNG or JPEG. Both are driven by tables of named cases in
 * which nullopt means no usable size. PngHeader and JpegHeader build only the leading bytes, so
 * even a picture declared as 100000 x 100000 costs almost nothing.
 */
#include "platform/picture_limit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "platform/picture_size.h"

namespace briskal {
namespace {

// The name becomes the end of the test's name, so it has to be unique in its table and made of
// letters, digits and underscores.
struct FitCase {
  const char* name;
  Vec2 wanted;
  std::optional<PixelSize> fitted;
};

class PictureLimitFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(PictureLimitFit, ScalesDownInProportionAndNeverBelowAPixel) {
  EXPECT_EQ(PictureLimit{}.Fit(GetParam().wanted), GetParam().fitted);
}

// Tall is scaled by 4096 / 8192, so 1000 becomes 500. In Rounded, 99.6 goes to 100, and 0.2 would
// round to 0 but is raised to 1, as is the height of ThinLine. Largest is close to the top of the
// float range, where adding or multiplying the sides would overflow to infinity.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PictureLimitFit,
    ::testing::Values(FitCase{"AsWanted", {640, 1136}, PixelSize{640, 1136}},
                      FitCase{"Rounded", {99.6f, 0.2f}, PixelSize{100, 1}},
                      FitCase{"AtTheLimit", {4096, 4096}, PixelSize{4096, 4096}},
                      FitCase{"Square", {100000, 100000}, PixelSize{4096, 4096}},
                      FitCase{"Tall", {1000, 8192}, PixelSize{500, 4096}},
                      FitCase{"ThinLine", {1e9f, 1}, PixelSize{4096, 1}},
                      FitCase{"Largest", {3e38f, 3e38f}, PixelSize{4096, 4096}},
                      FitCase{"Endless", {INFINITY, 10}, std::nullopt},
                      FitCase{"NotANumber", {NAN, 10}, std::nullopt},
                      FitCase{"Zero", {0, 10}, std::nullopt},
                      FitCase{"Negative", {10, -10}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureLimitTest, ARendererOrOutputTightensItButNeverLoosens) {
  const PictureLimit limit;
  EXPECT_EQ(limit.maxSide(), PictureLimit::kMaxSide);
  EXPECT_TRUE(limit.Allows({4096, 1}));
  EXPECT_FALSE(limit.Allows({4097, 1}));
  EXPECT_FALSE(limit.Allows({0, 10}));
  EXPECT_EQ(limit.Within(0).maxSide(), 4096) << "no limit of its own";
  // A larger value is ignored too: the smaller of the two limits stands.
  EXPECT_EQ(limit.Within(16384).maxSide(), 4096);
  const PictureLimit small = limit.Within(1136);
  EXPECT_EQ(small.maxSide(), 1136);
  EXPECT_EQ(small.Fit({100000, 100000}), (PixelSize{1136, 1136}));
  EXPECT_FALSE(small.Allows({1137, 10}));
}

// A PNG's signature and header chunk, and nothing after.
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
  // The length is given because the zero bytes would end a plain C string. The 16 bytes are 8 of
  // signature, 4 of chunk length and 4 of chunk type.
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  // PNG stores numbers with the highest byte first: 100000 goes out as 00 01 86 a0.
  for (std::uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(v >> shift & 0xff);
  return bytes + std::string("\x08\x06\0\0\0", 5);
}

// A JPEG start, an application segment of `padding` bytes, then a frame header.
std::string JpegHeader(int width, int height, std::size_t padding = 14, std::uint8_t sof = 0xc0) {
  // JPEG also puts the high byte first: 480 becomes 01 e0.
  const auto word = [](std::size_t v) {
    return std::string{static_cast<char>(v >> 8 & 0xff), static_cast<char>(v & 0xff)};
  };
  // A segment's length counts its own two bytes, hence padding + 2. The extra 0xff before the
  // frame marker is a fill byte that a reader must skip, and the frame gives height before width.
  return std::string("\xff\xd8\xff\xe0", 4) + word(padding + 2) + std::string(padding, 'x') +
         "\xff\xff" + static_cast<char>(sof) + word(17) + "\x08" + word(height) + word(width) +
         std::string(12, '\0');
}

struct HeaderCase {
  const char* name;
  std::string bytes;
  std::optional<PixelSize> size;
};

class DeclaredSizeTable : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(DeclaredSizeTable, ReadsTheHeaderOnly) {
  EXPECT_EQ(DeclaredPictureSize(GetParam().bytes), GetParam().size);
}

// PngHuge is reported as declared, since judging it is the work of PictureLimit, but 0x80000000 is
// one more than an int holds. PngCut ends inside the height. The 0xc4 marker holds tables although
// it lies among the frame markers. In JpegSegmentPastTheEnd the segment claims 16 bytes and only 8
// follow.
INSTANTIATE_TEST_SUITE_P(
    Headers, DeclaredSizeTable,
    ::testing::Values(
        HeaderCase{"Png", PngHeader(30, 20), PixelSize{30, 20}},
        HeaderCase{"PngHuge", PngHeader(100000, 100000), PixelSize{100000, 100000}},
        HeaderCase{"PngPastInt", PngHeader(0x80000000u, 1), std::nullopt},
        HeaderCase{"PngZero", PngHeader(0, 20), std::nullopt},
        HeaderCase{"PngCut", PngHeader(30, 20).substr(0, 22), std::nullopt},
        HeaderCase{"PngOtherChunkFirst", PngHeader(30, 20).replace(12, 4, "tEXt"), std::nullopt},
        HeaderCase{"Jpeg", JpegHeader(640, 480), PixelSize{640, 480}},
        HeaderCase{"JpegLongMetadata", JpegHeader(65535, 9, 60000), PixelSize{65535, 9}},
        HeaderCase{"JpegProgressive", JpegHeader(8, 9, 14, 0xc2), PixelSize{8, 9}},
        HeaderCase{"JpegTablesAreNoFrame", JpegHeader(8, 9, 14, 0xc4), std::nullopt},
        HeaderCase{"JpegZeroHeight", JpegHeader(8, 0), std::nullopt},
        HeaderCase{"JpegCut", JpegHeader(640, 480).substr(0, 25), std::nullopt},
        HeaderCase{"JpegSegmentPastTheEnd", JpegHeader(8, 9, 14).substr(0, 12), std::nullopt},
        HeaderCase{"JpegScanBeforeFrame", std::string("\xff\xd8\xff\xda\0\x02", 6), std::nullopt},
        HeaderCase{"Svg", "<svg width='4' height='4'/>", std::nullopt},
        HeaderCase{"Empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace briskal
