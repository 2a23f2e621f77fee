#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/ui/sprite.h"
#include "platform/picture_limit.h"
#include "platform/render/cached_texture.h"
#include "platform/render/picture_decoder.h"
#include "platform/render/raster_cache.h"
#include "platform/render/sdl_handles.h"
#include "platform/resources.h"

namespace briskal {

// One texture per picture. Vector pictures are rasterised at the output's
// pixels per canvas unit, so they stay sharp, and again when that scale
// changes by more than a quarter, or taken from the raster cache when an
// earlier run made them. Made pictures are uploaded once, scaled down first
// to the pixels they are shown on when those are fewer (a downloaded banner
// of 4096 pixels a side shown on 530 would cost a full scaling at every
// repaint), and again when that size changes by more than a quarter. Every
// picture is held to the renderer's picture limit.
class PictureCache {
 public:
  PictureCache(SDL_Renderer* renderer, Resources& resources, RasterCache rasters) noexcept;

  // No texture when the picture cannot be drawn (logged once): it shows as a
  // plain rectangle. `shown` is the size in pixels a made picture covers
  // whole on the output; zero where it is not drawn whole (tiled, sliced).
  [[nodiscard]] CachedTexture Get(const Sprite& sprite, float scale, Vec2 shown = {});
  // Forgets the uploads of made pictures nobody holds any more.
  void DropUnused();
  [[nodiscard]] std::int64_t builds() const noexcept { return builds_; }

 private:
  struct Entry {
    TexturePtr texture;
    CachedTexture made;
    float scale = 0;
    std::weak_ptr<const PixelData> pixels;
    PixelSize size;  // of a made picture's texture
  };

  // Empty on success, else why the picture cannot be drawn.
  [[nodiscard]] std::string FromFile(const Sprite& sprite, float scale, Entry& entry);
  [[nodiscard]] DecodedPicture Rasterise(const std::filesystem::path& file, std::string_view svg,
                                         Vec2 pixels);
  [[nodiscard]] std::string FromPixels(const PixelData& pixels, PixelSize size, Entry& entry);
  [[nodiscard]] std::string Upload(SDL_Surface* surface, Entry& entry);

  SDL_Renderer* renderer_;
  Resources& resources_;
  RasterCache rasters_;
  PictureLimit limit_;
  std::unordered_map<std::string, Entry> files_;
  std::unordered_map<const PixelData*, Entry> made_;
  std::unordered_set<std::string> failed_;
  std::int64_t builds_ = 0;
};

}  // namespace briskal
