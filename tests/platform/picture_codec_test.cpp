// Pictures made at run time: PNG and JPEG in and out, and nothing past the size limit.

#include "platform/picture_codec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/support/test_pictures.h"

namespace briskal {
namespace {

// Neighbouring pixels differ, so a swapped row, column or channel shows. Values past a byte wrap:
// at x = 15 red is 600, kept as 88, and alpha is -195, kept as 61.
PixelData Gradient(int width, int height) {
  // Sized first and written in place: g++ 12 at -O3 misreads appends to an
  // empty vector as an overflow.
  PixelData pixels{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
  auto out = pixels.rgba.begin();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (const int channel : {x * 40, y * 80, 200, 255 - x * 30})
        *out++ = static_cast<std::uint8_t>(channel);
  return pixels;
}

// Uses the test helper because EncodePng refuses a side of 4097, and the limit test needs such a
// file.
std::string PngOfSize(int width, int height) {
  return testing::SolidPicture(width, height, testing::PictureFormat::kPng);
}

TEST(PictureCodecTest, PngKeepsEveryPixelAndItsTransparency) {
  const PixelData original = Gradient(5, 3);
  const auto png = EncodePng(original);
  ASSERT_TRUE(png.has_value());
  EXPECT_TRUE(png->starts_with("\x89PNG"));
  const auto decoded = DecodePixels(*png);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->width, 5);
  EXPECT_EQ(decoded->height, 3);
  // Equality also covers transparency: alpha falls 255, 225, 195, 165, 135 along each row.
  EXPECT_EQ(decoded->rgba, original.rgba);
}

TEST(PictureCodecTest, JpegAtAQualityKeepsTheSizeAndNearlyTheColours) {
  // One flat colour gives JPEG no edges to blur, so the decoded channels can be held to within 6.
  PixelData flat{16, 8, {}};
  for (int i = 0; i < 16 * 8; ++i) flat.rgba.insert(flat.rgba.end(), {200, 60, 30, 255});
  const auto fine = EncodeJpeg(flat, 75);
  // The quality shows in the size only where there is detail to drop, hence the gradient and not
  // the flat picture.
  const auto coarse = EncodeJpeg(Gradient(16, 8), 5);
  const auto sharp = EncodeJpeg(Gradient(16, 8), 100);
  ASSERT_TRUE(fine && coarse && sharp);
  EXPECT_TRUE(fine->starts_with("\xFF\xD8"));
  EXPECT_LT(coarse->size(), sharp->size()) << "the quality is the encoder's";
  const auto decoded = DecodePixels(*fine);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->width, 16);
  EXPECT_EQ(decoded->height, 8);
  for (std::size_t i = 0; i < decoded->rgba.size(); i += 4) {
    EXPECT_NEAR(decoded->rgba[i], 200, 6);
    EXPECT_NEAR(decoded->rgba[i + 1], 60, 6);
    EXPECT_NEAR(decoded->rgba[i + 2], 30, 6);
    // JPEG carries no alpha, so each pixel must come back opaque.
    EXPECT_EQ(decoded->rgba[i + 3], 255);
  }
}

TEST(PictureCodecTest, TakesPicturesUpTo4096PixelsASideAndNoLarger) {
  // One side stays at 1 so the pictures are small: 4096 x 1 is 16 KB of pixels. Each side is tried
  // on its own.
  for (const auto& [width, height, fits] :
       {std::tuple{4096, 1, true}, std::tuple{1, 4096, true}, std::tuple{4097, 1, false},
        std::tuple{1, 4097, false}}) {
    const std::string png = PngOfSize(width, height);
    ASSERT_FALSE(png.empty());
    EXPECT_EQ(DecodePixels(png).has_value(), fits) << width << " x " << height;
  }
  EXPECT_FALSE(EncodePng(Gradient(1, 1)).value_or("").empty());
  // The buffer has the right length for 4097 x 1, so only the width can be the reason for refusal.
  EXPECT_FALSE(EncodePng(PixelData{4097, 1, std::vector<std::uint8_t>(4097 * 4)}).has_value());
}

TEST(PictureCodecTest, AnythingButAWholePngOrJpegDoesNotDecode) {
  // Both decode when whole, so their pieces fail for being cut: 8 bytes are the PNG signature
  // alone, 40 end shortly after the header chunk, and 2 are only the JPEG start marker.
  const std::string png = EncodePng(Gradient(5, 3)).value();
  const std::string jpeg = EncodeJpeg(Gradient(5, 3), 75).value();
  for (const std::string& bytes :
       {std::string(), std::string("GIF89a\x01\x00\x01\x00"), std::string("BM\x3a\x00\x00\x00"),
        std::string("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>"),
        std::string(300, '\x89'), png.substr(0, 8), png.substr(0, 40), jpeg.substr(0, 2),
        std::string("\xFF\xD8\xFF\xDA\x00\x02", 6)})
    EXPECT_FALSE(DecodePixels(bytes).has_value()) << bytes.size() << " bytes";
}

}  // namespace
}  // namespace briskal
