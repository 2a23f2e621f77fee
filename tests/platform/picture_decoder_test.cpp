#include "platform/render/picture_decoder.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/desktop_resources.h"
#include "platform/svg_size.h"
#include "tests/support/bomb_pictures.h"
#include "tests/support/file_contents.h"
#include "tests/support/forked_child.h"
#include "tests/support/temp_directory.h"
#include "platform/stop_token.h"

namespace briskal {
namespace {

using testing::ReadFile;
using testing::WriteFile;

class PictureDecoderTest : public ::testing::Test {
 protected:
  // A picture of this size saved by SDL_image in `format` ("png" or "jpg"), as bytes.
  std::string Saved(int width, int height, const std::string& format) const {
    const SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 200, 40, 40, 255));
    const auto file = dir.path() / ("saved." + format);
    // Anything other than "png" is saved as JPEG, at quality 90.
    const int saved = format == "png" ? IMG_SavePNG(surface.get(), file.string().c_str())
                                      : IMG_SaveJPG(surface.get(), file.string().c_str(), 90);
    EXPECT_EQ(saved, 0) << IMG_GetError();
    return ReadFile(file);
  }

  testing::TempDirectory dir;
};

TEST_F(PictureDecoderTest, DecodesPngAndJpegWithinTheLimit) {
  for (const char* format : {"png", "jpg"}) {
    const DecodedPicture decoded = DecodePicture(Saved(30, 20, format), PictureLimit{});
    // ASSERT, because the lines below read through the surface pointer.
    ASSERT_TRUE(decoded.surface) << format << ": " << decoded.problem;
    EXPECT_EQ(decoded.surface->w, 30) << format;
    EXPECT_EQ(decoded.surface->h, 20) << format;
    // Both kinds end in one pixel format, though a JPEG has no alpha of its own.
    EXPECT_EQ(decoded.surface->format->format, kPictureFormat) << format;
  }
}

TEST_F(PictureDecoderTest, RefusesWhatPassesTheLimitOrIsNoPngOrJpeg) {
  // A header that declares 100000 x 100000 and no pixels at all: refused on
  // its word, before the decoder could ask for 40 GB.
  std::string claim("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0",
                    29);
  // In claim the width and height are the eight bytes from offset 16. The "header only" row keeps
  // the first 24 bytes and sets those eight to 4 x 4, so the size passes and the decoder itself
  // has to fail. Expected problems are pieces of the message, matched anywhere in it.
  const struct {
    const char* name;
    std::string bytes;
    PictureLimit limit;
    const char* problem;
  } cases[] = {
      {"declared huge", claim, PictureLimit{}, "100000 x 100000 pixels, past the limit of 4096"},
      {"one pixel too wide", Saved(4097, 1, "png"), PictureLimit{}, "past the limit of 4096"},
      {"past a renderer's limit", Saved(30, 20, "jpg"), PictureLimit{}.Within(16),
       "past the limit of 16"},
      {"garbage", "not a picture", PictureLimit{}, "not a PNG or JPEG"},
      {"bitmap", "BM" + std::string(60, '\0'), PictureLimit{}, "not a PNG or JPEG"},
      {"header only", claim.substr(0, 24).replace(16, 8, std::string("\0\0\0\x04\0\0\0\x04", 8)),
       PictureLimit{}, "cannot decode"},
  };
  for (const auto& c : cases) {
    const DecodedPicture decoded = DecodePicture(c.bytes, c.limit);
    EXPECT_FALSE(decoded.surface) << c.name;
    EXPECT_NE(decoded.problem.find(c.problem), std::string::npos)
        << c.name << ": " << decoded.problem;
  }
}

// The peak of this process's resident memory, in kB, from /proc.
long PeakKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  return -1;
}

// Compressed text chunks cost the decoder what they expand to, all kept at
// once: 60 of 7.8 MB from a file of 3 MB. Only the pixels' chunks are
// decoded, so the one pixel comes out and memory stays where it was.
TEST_F(PictureDecoderTest, TextChunksOfAPngCostNoMemory) {
  for (const char* type : {"zTXt", "iTXt"}) {
    const std::string png = testing::TextChunkPng(60, 7'800'000, type);
    ASSERT_LT(png.size(), 4u << 20) << type << ": within a download's size";
    // A process of its own, whose peak memory is this decoding's alone.
    testing::ForkedChild child([&](int report) {
      const long before = PeakKilobytes();
      const DecodedPicture decoded = DecodePicture(png, PictureLimit{});
      const std::string line = std::to_string(decoded.surface ? decoded.surface->w : 0) + " " +
                               std::to_string(PeakKilobytes() - before);
      (void)!write(report, line.data(), line.size());
      _exit(0);
    });
    ASSERT_TRUE(child.started());
    const std::string report = child.ReadAll();
    SCOPED_TRACE(type + std::string(": ") + report);
    ASSERT_TRUE(report.starts_with("1 ")) << "the one pixel decodes";
    EXPECT_LT(std::stol(report.substr(2)), 64 * 1024) << "kB more at the peak";
  }
}

TEST_F(PictureDecoderTest, AJpegOfMoreScansThanTheLimitIsRefusedUnread) {
  const struct {
    int scans;
    bool decodes;
  } cases[] = {{10, true},
               {static_cast<int>(PictureLimit::kMaxScans), true},
               {static_cast<int>(PictureLimit::kMaxScans) + 1, false},
               {5000, false}};
  for (const auto& c : cases) {
    const DecodedPicture decoded = DecodePicture(testing::ManyScanJpeg(64, 48, c.scans), {});
    EXPECT_EQ(static_cast<bool>(decoded.surface), c.decodes) << c.scans << ": " << decoded.problem;
    EXPECT_EQ(decoded.problem, c.decodes ? "cannot convert its pixels" : "more than 256 scans");
  }
}

TEST_F(PictureDecoderTest, ADecodingAskedToStopEndsWithoutAPicture) {
  StopSource stopped;
  stopped.request_stop();
  for (const std::string& bytes :
       {Saved(300, 200, "png"), Saved(300, 200, "jpg"), testing::ManyScanJpeg(2048, 2048, 200)}) {
    EXPECT_TRUE(DecodePicture(bytes, {}).surface) << "it decodes when let";
    const DecodedPicture decoded = DecodePicture(bytes, {}, stopped.token());
    EXPECT_FALSE(decoded.surface);
    EXPECT_EQ(decoded.problem, "stopped");
  }
}

TEST_F(PictureDecoderTest, SvgWhoseStrokesOutgrowThePictureIsRefused) {
  const auto svg = [](const std::string& body) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)" + body + "</svg>";
  };
  std::string points;
  for (int i = 0; i < 60000; ++i) points += " L1 2";
  const struct {
    const char* name;
    std::string document;
    const char* problem;  // empty when it rasterises
  } cases[] = {
      {"a stroke of its size", svg(R"(<path d="M8 8 L56 56" stroke="red" stroke-width="64"/>)"),
       ""},
      {"a million wide", svg(R"(<path d="M8 8 L56 56" stroke="red" stroke-width="1e6"/>)"),
       "a stroke 1000000"},
      {"in a style", svg(R"(<path d="M8 8 L56 56" style="stroke:red; stroke-width: 5e5"/>)"),
       "a stroke 500000"},
      {"past a float", svg(R"(<path d="M8 8 L56 56" stroke="red" stroke-width="1e99"/>)"),
       "a stroke inf"},
      {"too many points", svg(R"(<path stroke="red" d="M0 0)" + points + R"("/>)"),
       "more than 100000 numbers"},
  };
  for (const auto& c : cases) {
    const DecodedPicture made = RasteriseSvg(c.document, {64, 64}, PictureLimit{});
    EXPECT_EQ(static_cast<bool>(made.surface), std::string_view(c.problem).empty())
        << c.name << ": " << made.problem;
    EXPECT_TRUE(made.problem.starts_with(c.problem)) << c.name << ": " << made.problem;
  }
}

TEST_F(PictureDecoderTest, EveryPictureOfTheGameIsWithinTheSvgBounds) {
  int seen = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(DesktopResources::DefaultAssetsDir() / "images")) {
    if (entry.path().extension() != ".svg") continue;
    ++seen;
    const std::string document = ReadFile(entry.path());
    const auto size = SvgDocumentSize(document);
    ASSERT_TRUE(size) << entry.path();
    EXPECT_EQ(SvgWorkProblem(document, *size), "") << entry.path();
  }
  EXPECT_GT(seen, 0);
}

TEST_F(PictureDecoderTest, SvgIsRasterisedAtTheWantedSizeOrScaledDownToFit) {
  const std::string document =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="200000" height="100000" viewBox="0 0 2 1">)"
      R"(<rect width="1" height="1" fill="#ff0000"/><rect x="1" width="1" height="1" fill="#0000ff"/></svg>)";
  // The document declares 200000 x 100000, far past this limit, so the size asked for has to
  // decide and not the declared one.
  const PictureLimit limit = PictureLimit{}.Within(256);
  const DecodedPicture small = RasteriseSvg(document, {40, 20}, limit);
  ASSERT_TRUE(small.surface) << small.problem;
  EXPECT_EQ(small.surface->w, 40);
  EXPECT_EQ(small.surface->h, 20);

  // Scaled by 256 / 200000, the height becomes 100000 x 256 / 200000 = 128, which keeps the 2 to 1
  // shape.
  const DecodedPicture fitted = RasteriseSvg(document, {200000, 100000}, limit);
  ASSERT_TRUE(fitted.surface) << fitted.problem;
  EXPECT_EQ(fitted.surface->w, 256);
  EXPECT_EQ(fitted.surface->h, 128);
  EXPECT_EQ(fitted.surface->format->format, kPictureFormat);
  // Drawn whole, not a corner of it: red on the left, blue on the right.
  const auto pixel = [&](int x, int y) {
    Uint8 r, g, b, a;
    // Rows are stepped by pitch, which may be more than four bytes times the width.
    const auto* row = static_cast<const Uint8*>(fitted.surface->pixels) + y * fitted.surface->pitch;
    Uint32 value;
    std::memcpy(&value, row + x * 4, 4);
    SDL_GetRGBA(value, fitted.surface->format, &r, &g, &b, &a);
    return SDL_Color{r, g, b, a};
  };
  // The red and blue halves meet at x = 128, so 64 and 192 lie in the middle of each, clear of any
  // blending at the seam.
  EXPECT_GT(pixel(64, 64).r, 200);
  EXPECT_GT(pixel(192, 64).b, 200);

  // A zero or endless side has no usable scale, so no surface is made.
  for (const Vec2 wanted : {Vec2{0, 10}, Vec2{INFINITY, 10}})
    EXPECT_FALSE(RasteriseSvg(document, wanted, limit).surface);
  EXPECT_FALSE(RasteriseSvg("", {10, 10}, limit).surface);
  EXPECT_FALSE(RasteriseSvg("<svg width='10' height='", {10, 10}, limit).surface);
}

TEST_F(PictureDecoderTest, ARasterIsNeverLargerThanTheSizeAskedFor) {
  // SDL_image rounds the size it scales to up: asked for 284 x 201, it makes
  // this one 285 pixels wide, past the limit.
  const std::string document =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="141615" height="100000">)"
      R"(<rect width="141615" height="100000" fill="#ff0000"/></svg>)";
  // The scale is 284 / 141615, so the height is 100000 x 284 / 141615 = 200.5, rounded to 201.
  const DecodedPicture raster =
      RasteriseSvg(document, {141615, 100000}, PictureLimit{}.Within(284));
  ASSERT_TRUE(raster.surface) << raster.problem;
  EXPECT_EQ(raster.surface->w, 284);
  EXPECT_EQ(raster.surface->h, 201);
}

TEST_F(PictureDecoderTest, AFileTooLongForAnyPictureIsLeftUnread) {
  const auto svg = dir.path() / "a.svg";
  WriteFile(svg, "<svg width='8' height='4'/>");
  std::string bytes;
  // An empty string means success, with the file's contents in bytes.
  EXPECT_EQ(ReadPictureFile(svg, bytes), "");
  EXPECT_EQ(bytes, "<svg width='8' height='4'/>");

  // Sparse: it takes no room on the disk.
  std::filesystem::resize_file(svg, std::uintmax_t{1} << 32);
  // Emptied so that the check below shows nothing was read, and not the text left by the first
  // call.
  bytes.clear();
  EXPECT_EQ(ReadPictureFile(svg, bytes), "a file of 4294967296 bytes");
  EXPECT_EQ(bytes, "");
  // A missing file must give some problem text; the wording is left open.
  EXPECT_NE(ReadPictureFile(dir.path() / "none.png", bytes), "");
}

TEST(PictureLimitOfRendererTest, TheSoftwareRendererSetsNoLimitOfItsOwn) {
  const SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
  const RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
  ASSERT_TRUE(renderer);
  EXPECT_EQ(LimitOf(renderer.get()).maxSide(), PictureLimit::kMaxSide);
  // With no renderer to ask, the general limit stands.
  EXPECT_EQ(LimitOf(nullptr).maxSide(), PictureLimit::kMaxSide);
}

}  // namespace
}  // namespace briskal
