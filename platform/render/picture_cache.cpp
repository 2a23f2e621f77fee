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

CachedTexture PictureCache::Get(const Sprite& sprite, float scale) {
  if (sprite.pixels) {
    Entry& entry = made_[sprite.pixels.get()];
    if (!entry.texture || entry.pixels.lock() != sprite.pixels) {
      entry.pixels = sprite.pixels;
      if (!FromPixels(*sprite.pixels, entry)) entry = {};
    }
    return entry.made;
  }
  if (failed_.contains(sprite.path)) return {};
  Entry& entry = files_[sprite.path];
  const bool stale =
      entry.texture && (scale > entry.scale * kRescaleRatio || scale * kRescaleRatio < entry.scale);
  if (!entry.texture || stale) {
    Entry remade;
    if (FromFile(sprite, scale, remade)) {
      entry = std::move(remade);
    } else if (!entry.texture) {
      failed_.insert(sprite.path);
      files_.erase(sprite.path);
      DebugLog::Error("cannot draw picture \"" + sprite.path + "\"; drawn as a plain rectangle");
      return {};
    }
  }
  return entry.made;
}

bool PictureCache::FromFile(const Sprite& sprite, float scale, Entry& entry) {
  const auto file = resources_.PictureFile(sprite);
  if (!file) return false;
  entry.scale = scale;
  if (!IsSvg(*file)) {
    const SurfacePtr surface(IMG_Load(file->string().c_str()));
    return Upload(surface.get(), entry);
  }
  SDL_RWops* source = SDL_RWFromFile(file->string().c_str(), "rb");
  if (!source) return false;
  const SurfacePtr surface(IMG_LoadSizedSVG_RW(source, Side(sprite.nativeSize.x, scale),
                                               Side(sprite.nativeSize.y, scale)));
  SDL_RWclose(source);
  return Upload(surface.get(), entry);
}

bool PictureCache::FromPixels(const PixelData& pixels, Entry& entry) {
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.rgba.size() < static_cast<std::size_t>(pixels.width) * pixels.height * 4)
    return false;
  // SDL only reads through the pointer it is given here.
  void* data = const_cast<std::uint8_t*>(pixels.rgba.data());
  const SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
      data, pixels.width, pixels.height, 32, pixels.width * 4, SDL_PIXELFORMAT_RGBA32));
  return Upload(surface.get(), entry);
}

bool PictureCache::Upload(SDL_Surface* surface, Entry& entry) {
  if (!surface) return false;
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface));
  if (!texture) return false;
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  entry.made = {texture.get(), NextTextureSerial(), IsOpaque(*surface)};
  entry.texture = std::move(texture);
  ++builds_;
  return true;
}

void PictureCache::DropUnused() {
  std::erase_if(made_, [](const auto& item) { return item.second.pixels.expired(); });
}

}  // namespace briskal
