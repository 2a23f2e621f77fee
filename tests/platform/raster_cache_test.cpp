/*
 * Keeps finished rasters in a folder so that a later run need not rasterise the same picture
 * again. KeyOf turns a picture's path, content and size into a key that names one file, Store
 * writes a surface there, and Find returns it only if the file is intact. A miss, a damaged file
 * and an unusable folder all give null, so a caller can go on to make the raster itself. The last
 * test takes the same path through HeadlessRenderer, with a new renderer for each draw.
 */
#include "platform/render/raster_cache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/scene.h"
#include "engine/ui/image.h"
#include "platform/desktop_resources.h"
#include "platform/render/headless_renderer.h"
#include "tests/platform/render_test_assets.h"
#include "tests/support/file_contents.h"
#include "tests/support/temp_directory.h"

namespace briskal {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDirectory;
using testing::WriteFile;

// Each pixel has its own value, so one that is moved or altered shows. The product wraps, which is
// well defined for unsigned numbers.
SurfacePtr Raster(int width, int height, Uint32 seed) {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  auto* pixels = static_cast<Uint32*>(surface->pixels);
  for (int i = 0; i < width * height; ++i) pixels[i] = seed * 2654435761u + static_cast<Uint32>(i);
  return surface;
}

// Size and format are compared first, since the number of bytes to compare comes from a alone.
bool SamePixels(const SDL_Surface& a, const SDL_Surface& b) {
  return a.w == b.w && a.h == b.h && a.format->format == b.format->format &&
         std::memcmp(a.pixels, b.pixels, static_cast<std::size_t>(a.pitch) * a.h) == 0;
}

class RasterCacheTest : public ::testing::Test {
 protected:
  [[nodiscard]] fs::path FileOf(const RasterCache::Key& key) const { return dir.path() / key.name; }

  // The order matters: cache is built from dir and key from cache, and members are initialised in
  // the order they are declared.
  TempDirectory dir;
  RasterCache cache{dir.path()};
  const SurfacePtr raster = Raster(30, 20, 7);
  const RasterCache::Key key = cache.KeyOf("/art/frame.svg", "<svg/>", {30, 20});
};

TEST_F(RasterCacheTest, AKeptRasterIsFoundByFileSizeAndContentOnly) {
  EXPECT_FALSE(cache.Find(key));
  cache.Store(key, *raster);
  // A new cache over the same folder has nothing in memory, so the raster must come from the file.
  const SurfacePtr found = RasterCache(dir.path()).Find(key);  // as in the next run
  ASSERT_TRUE(found);
  EXPECT_TRUE(SamePixels(*found, *raster));

  EXPECT_FALSE(cache.Find(cache.KeyOf("/art/other.svg", "<svg/>", {30, 20}))) << "another file";
  EXPECT_FALSE(cache.Find(cache.KeyOf("/art/frame.svg", "<svg/>", {60, 40}))) << "another size";
  // The edited text is as long as the first, so the content itself has to count and not only its
  // length.
  EXPECT_FALSE(cache.Find(cache.KeyOf("/art/frame.svg", "<svg >", {30, 20}))) << "edited";
  EXPECT_FALSE(RasterCache().Find(key)) << "no folder keeps nothing";
}

TEST_F(RasterCacheTest, ACorruptOrCutFileIsIgnoredAndMadeAgain) {
  cache.Store(key, *raster);
  const std::string intact = ReadFile(FileOf(key));
  // The pixels take the last 30 x 20 x 4 = 2400 bytes; whatever comes before them is the header.
  const std::size_t header = intact.size() - 30 * 20 * 4;
  // The first three change the file's length. The other four keep it, so they can only be caught
  // by looking at the contents.
  const std::vector<std::function<std::string(std::string)>> damages = {
      [](std::string s) { return s.substr(0, s.size() - 1); },               // cut short
      [](std::string s) { return s + "x"; },                                 // one byte too many
      [](std::string) { return std::string(); },                             // empty
      [&](std::string s) { return s.replace(header + 100, 1, 1, '\x55'); },  // a pixel changed
      [](std::string s) { return s.replace(0, 7, "bristol"); },              // not a raster
      [](std::string s) { return s.replace(17, 1, 1, '\x1f'); },             // another width
      [](std::string s) { return s.replace(25, 4, "\x01\x02\x03\x04"); },    // no pixel format
  };
  for (std::size_t i = 0; i < damages.size(); ++i) {
    WriteFile(FileOf(key), damages[i](intact));
    EXPECT_FALSE(cache.Find(key)) << "damage " << i;
    // Store has to replace the damaged file, or every later run would miss again.
    cache.Store(key, *raster);
    const SurfacePtr again = cache.Find(key);
    ASSERT_TRUE(again) << "damage " << i;
    EXPECT_TRUE(SamePixels(*again, *raster)) << "damage " << i;
  }
}

TEST_F(RasterCacheTest, AnUnwritableFolderOnlyMeansNothingIsKept) {
  // A plain file stands where the cache's parent folder would have to be, so the folder cannot be
  // made. Store and Find must get through that without throwing.
  WriteFile(dir.path() / "file", "in the way");
  const RasterCache blocked(dir.path() / "file" / "pictures");
  blocked.Store(blocked.KeyOf("/art/a.svg", "a", {30, 20}), *raster);
  EXPECT_FALSE(blocked.Find(blocked.KeyOf("/art/a.svg", "a", {30, 20})));
}

TEST_F(RasterCacheTest, PastItsBudgetTheOldestRastersGo) {
  // The 2400 bytes of pixels plus 200 as room for the header. Twice that is 5200, enough for two
  // rasters but not for the 7200 bytes of pixels in three.
  const std::uintmax_t one = 30 * 20 * 4 + 200;
  const RasterCache small(dir.path(), 2 * one);
  const auto keyOf = [&](const char* file) { return small.KeyOf(file, "svg", {30, 20}); };
  small.Store(keyOf("/a.svg"), *raster);
  // The files are written moments apart, so their ages are set by hand: a is two hours old, b one
  // hour and c new.
  fs::last_write_time(FileOf(keyOf("/a.svg")),
                      fs::file_time_type::clock::now() - std::chrono::hours(2));
  small.Store(keyOf("/b.svg"), *raster);
  fs::last_write_time(FileOf(keyOf("/b.svg")),
                      fs::file_time_type::clock::now() - std::chrono::hours(1));
  // This third raster passes the budget, and dropping a alone brings the folder back within it.
  small.Store(keyOf("/c.svg"), *raster);
  EXPECT_FALSE(small.Find(keyOf("/a.svg")));
  EXPECT_TRUE(small.Find(keyOf("/b.svg")));
  EXPECT_TRUE(small.Find(keyOf("/c.svg")));
}

// The renderer's pictures come from the cache a run before left.
TEST(RasterCacheRenderTest, AFreshRendererDrawsFromTheRastersOfAnEarlierRun) {
  RenderTestAssets assets;
  DesktopResources resources(assets.path());
  TempDirectory dir;
  // Scene, renderer and cache are made anew for each draw; only the folder and the resources carry
  // over.
  const auto draw = [&] {
    Scene scene;
    GameObject& o = scene.CreateObject("Quads");
    o.size = {40, 40};
    o.AddComponent<Image>().sprite = resources.LoadSprite("Images/quads");
    HeadlessRenderer shot(resources, HeadlessRenderer::kWidth, HeadlessRenderer::kHeight,
                          RasterCache(dir.path()));
    shot.Render(scene);
    // The picture is 40 x 40 around the origin and canvas y points up, so (-10, 10) lies in its
    // top-left quarter and (10, -10) in its bottom-right.
    return std::pair{shot.PixelAt({-10, 10}), shot.PixelAt({10, -10})};
  };
  const auto first = draw();
  EXPECT_EQ(first.first, (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(first.second, (Rgba8{255, 255, 0, 255}));
  // One picture drawn at one size leaves one file. ASSERT, because the next line reads the first
  // entry without looking.
  ASSERT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
  const fs::path kept = fs::directory_iterator(dir.path())->path();
  EXPECT_EQ(draw(), first) << "drawn from the cache";

  // A cache file gone bad is passed over; the picture is rasterised and kept anew.
  const std::string intact = ReadFile(kept);
  WriteFile(kept, intact.substr(0, intact.size() / 2));
  EXPECT_EQ(draw(), first);
  // Byte for byte the same file, so the damaged half was replaced by a complete new raster.
  EXPECT_EQ(ReadFile(kept), intact);
}

}  // namespace
}  // namespace briskal
