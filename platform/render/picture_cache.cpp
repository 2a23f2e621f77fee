#include "platform/render/picture_cache.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/debug_log.h"

namespace briskal {
namespace {

constexpr int kMaxSide = 4096;
// Within this ratio of the scale it was made for, a raster is reused.
constexpr float kRescaleRatio = 1.25f;

bool IsSvg(const std::filesystem::path& file) {
  return file.extension() == ".svg";
}

int Side(float units, float scale) {
  return std::clamp(static_cast<int>(std::lround(units * scale)), 1, kMaxSide);
}

}  // namespace

SDL_Texture* PictureCache::Get(const Sprite& sprite, float scale) {
  if (sprite.pixels) {
    auto& entry = made_[sprite.pixels.get()];
    if (!entry.texture || entry.pixels.expired()) {
      entry.texture = FromPixels(*sprite.pixels);
      entry.pixels = sprite.pixels;
    }
    return entry.texture.get();
  }
  if (failed_.contains(sprite.path)) return nullptr;
  auto& entry = files_[sprite.path];
  const bool stale = entry.texture && entry.scale > 0 &&
                     (scale > entry.scale * kRescaleRatio || scale * kRescaleRatio < entry.scale);
  if (!entry.texture || stale) {
    if (TexturePtr texture = FromFile(sprite, scale)) {
      entry.texture = std::move(texture);
      entry.scale = scale;
    } else if (!entry.texture) {
      failed_.insert(sprite.path);
      files_.erase(sprite.path);
      DebugLog::Error("cannot draw picture \"" + sprite.path + "\"; drawn as a plain rectangle");
      return nullptr;
    }
  }
  return entry.texture.get();
}

TexturePtr PictureCache::FromFile(const Sprite& sprite, float scale) {
  const auto file = resources_.PictureFile(sprite);
  if (!file) return nullptr;
  if (!IsSvg(*file)) {
    const SurfacePtr surface(IMG_Load(file->string().c_str()));
    return Upload(surface.get());
  }
  SDL_RWops* source = SDL_RWFromFile(file->string().c_str(), "rb");
  if (!source) return nullptr;
  const SurfacePtr surface(IMG_LoadSizedSVG_RW(source, Side(sprite.nativeSize.x, scale),
                                               Side(sprite.nativeSize.y, scale)));
  SDL_RWclose(source);
  return Upload(surface.get());
}

TexturePtr PictureCache::FromPixels(const PixelData& pixels) {
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.rgba.size() < static_cast<std::size_t>(pixels.width) * pixels.height * 4)
    return nullptr;
  // SDL only reads through the pointer it is given here.
  void* data = const_cast<std::uint8_t*>(pixels.rgba.data());
  const SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
      data, pixels.width, pixels.height, 32, pixels.width * 4, SDL_PIXELFORMAT_RGBA32));
  return Upload(surface.get());
}

TexturePtr PictureCache::Upload(SDL_Surface* surface) {
  if (!surface) return nullptr;
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface));
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  ++builds_;
  return texture;
}

void PictureCache::DropUnused() {
  std::erase_if(made_, [](const auto& item) { return item.second.pixels.expired(); });
}

}  // namespace briskal
