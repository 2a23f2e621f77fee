// An SVG picture from the asset folder, the way the game meets it: the input
// is written as images/picture.svg, sized by the resources and rasterised by
// the picture cache for a small window. A size read is a real size, and
// whatever the picture declares, its texture stays within the picture limit.

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz/require.h"
#include "fuzz/scratch_folder.h"
#include "platform/desktop_resources.h"
#include "platform/picture_limit.h"
#include "platform/render/picture_cache.h"
#include "platform/render/picture_decoder.h"
#include "platform/render/raster_cache.h"
#include "platform/render/sdl_handles.h"
#include "platform/svg_size.h"

namespace briskal {
namespace {

// A window a quarter of the canvas on a side: its longer side bounds every
// raster, which keeps each run quick.
constexpr int kOutputWidth = 160, kOutputHeight = 284;
constexpr float kScale = 0.25f;
// The resources read the size from the head of the file.
constexpr std::size_t kHead = 4096;

// One asset folder per process, as the game has one.
const std::filesystem::path& AssetsDir() {
  static const ScratchFolder folder("svg");
  return folder.path();
}

// A software renderer needs no display; the texture it makes has the raster's size.
SDL_Renderer* Renderer() {
  static const SurfacePtr target(
      SDL_CreateRGBSurfaceWithFormat(0, kOutputWidth, kOutputHeight, 32, SDL_PIXELFORMAT_RGBA32));
  static const RendererPtr renderer(target ? SDL_CreateSoftwareRenderer(target.get()) : nullptr);
  return renderer.get();
}

bool IsSize(Vec2 size) {
  return std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0 && size.y > 0;
}

}  // namespace
}  // namespace briskal

// SDL2_image 2.6's SVG loader keeps the parsed document when it finds no
// size in it (a root element whose last width is 0): one small allocation
// each time such a picture is rasterised, in a library not ours to mend.
// Matching the loader's frame needs stacks unwound through SDL, which has no
// frame pointers.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:IMG_LoadSizedSVG_RW\n";
}
extern "C" const char* __asan_default_options() {
  return "fast_unwind_on_malloc=0";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace briskal;
  const std::string_view document(reinterpret_cast<const char*>(data), size);
  const auto declared = SvgDocumentSize(document);
  if (declared) FUZZ_REQUIRE(IsSize(*declared));

  std::filesystem::create_directories(AssetsDir() / "images");
  {
    std::ofstream out(AssetsDir() / "images" / "picture.svg", std::ios::binary | std::ios::trunc);
    out.write(document.data(), static_cast<std::streamsize>(document.size()));
  }
  DesktopResources resources(AssetsDir());
  const SpritePtr sprite = resources.LoadSprite("Images/picture");
  // Sized by its root element, or not drawn at all.
  const auto head = SvgDocumentSize(document.substr(0, kHead));
  FUZZ_REQUIRE(static_cast<bool>(sprite) == head.has_value());
  if (!sprite) return 0;
  FUZZ_REQUIRE(sprite->nativeSize == *head);

  SDL_Renderer* renderer = Renderer();
  FUZZ_REQUIRE(renderer);
  // No raster kept from run to run: every run rasterises.
  PictureCache pictures(renderer, resources, RasterCache{});
  const CachedTexture texture = pictures.Get(*sprite, kScale);
  if (!texture.texture) return 0;
  int width = 0, height = 0;
  FUZZ_REQUIRE(SDL_QueryTexture(texture.texture, nullptr, nullptr, &width, &height) == 0);
  const int limit = LimitOf(renderer).Within(std::max(kOutputWidth, kOutputHeight)).maxSide();
  FUZZ_REQUIRE(limit <= PictureLimit::kMaxSide);
  FUZZ_REQUIRE(width >= 1 && height >= 1 && width <= limit && height <= limit);
  return 0;
}
