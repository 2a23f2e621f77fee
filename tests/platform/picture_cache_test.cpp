// Made pictures (a downloaded banner) on the renderer: uploaded once, at no
// more pixels than they are shown on.

#include "platform/render/picture_cache.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/desktop_resources.h"

namespace briskal {
namespace {

PixelSize TextureSize(const CachedTexture& texture) {
  PixelSize size;
  SDL_QueryTexture(texture.texture, nullptr, nullptr, &size.width, &size.height);
  return size;
}

// 4096 pixels a side shown on about 530: scaled down once, not at every
// repaint; made again only when the size shown moves by more than a quarter.
TEST(PictureCacheTest, AMadePictureIsScaledOnceToThePixelsItIsShownOn) {
  const SurfacePtr output(SDL_CreateRGBSurfaceWithFormat(0, 640, 1136, 32, kPictureFormat));
  const RendererPtr renderer(SDL_CreateSoftwareRenderer(output.get()));
  ASSERT_TRUE(renderer);
  DesktopResources resources(DesktopResources::DefaultAssetsDir());
  PictureCache pictures(renderer.get(), resources, RasterCache{});
  constexpr int kSide = 4096;
  auto pixels = std::make_shared<PixelData>(
      PixelData{kSide, kSide, std::vector<std::uint8_t>(std::size_t{kSide} * kSide * 4, 200)});
  const Sprite sprite{"", {kSide, kSide}, {}, pixels};

  const struct {
    Vec2 shown;
    PixelSize texture;
    std::int64_t builds;
  } steps[] = {
      {{533.3f, 533.3f}, {533, 533}, 1},
      {{533.3f, 533.3f}, {533, 533}, 1},  // the next frame: the same texture
      {{600, 600}, {533, 533}, 1},        // within a quarter: kept
      {{1200, 900}, {1200, 900}, 2},      // the window grew
      {{8000, 8000}, {kSide, kSide}, 3},  // never more than its own pixels
      {{}, {kSide, kSide}, 3},            // not shown whole (tiled, sliced)
      {{1, 0.2f}, {1, 1}, 4},             // never below a pixel
  };
  for (const auto& step : steps) {
    const CachedTexture texture = pictures.Get(sprite, 1, step.shown);
    ASSERT_TRUE(texture.texture);
    EXPECT_EQ(TextureSize(texture), step.texture) << step.shown.x << " x " << step.shown.y;
    EXPECT_EQ(pictures.builds(), step.builds) << step.shown.x << " x " << step.shown.y;
  }
}

}  // namespace
}  // namespace briskal
