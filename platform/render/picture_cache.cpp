#include "platform/render/picture_cache.h"

#include <algorithm>
#include <cmath>

#include "engine/debug_log.h"
#include "platform/render/picture_decoder.h"

namespace briskal {
namespace {

// Within this ratio of the scale it was made for, a raster is reused.
constexpr float kRescaleRatio = 1.25f;

void LogCannotDraw(const std::string& name, const std::string& problem) {
  DebugLog::Error("cannot draw picture " + name + " (" + problem + "); drawn as a plain rectangle");
}

// Whether a texture made at one size is too far from another to be shown at it.
bool Outgrown(PixelSize made, PixelSize wanted) {
  const auto far = [](int a, int b) {
    return static_cast<float>(a) > static_cast<float>(b) * kRescaleRatio ||
           static_cast<float>(a) * kRescaleRatio < static_cast<float>(b);
  };
  return far(made.width, wanted.width) || far(made.height, wanted.height);
}

// A made picture's own size, or the fewer pixels it is shown on.
PixelSize TextureSize(const PixelData& pixels, Vec2 shown) {
  const auto side = [](int own, float shownSide) {
    if (!(shownSide > 0) || shownSide >= static_cast<float>(own)) return own;
    return std::max(1, static_cast<int>(std::lround(shownSide)));
  };
  return {side(pixels.width, shown.x), side(pixels.height, shown.y)};
}

}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, Resources& resources,
                           RasterCache rasters) noexcept
    : renderer_(renderer),
      resources_(resources),
      rasters_(std::move(rasters)),
      limit_(LimitOf(renderer)) {}

CachedTexture PictureCache::Get(const Sprite& sprite, float scale, Vec2 shown) {
  if (sprite.pixels) {
    Entry& entry = made_[sprite.pixels.get()];
    const PixelSize size = TextureSize(*sprite.pixels, shown);
    // Tried once per set of pixels (an address can come back with new ones),
    // and again only when the size it is shown at has moved far.
    const bool fresh = entry.pixels.lock() != sprite.pixels;
    if (fresh || (entry.texture && Outgrown(entry.size, size))) {
      Entry remade;
      remade.pixels = sprite.pixels;
      const std::string problem = FromPixels(*sprite.pixels, size, remade);
      if (problem.empty() || fresh) entry = std::move(remade);
      if (!problem.empty() && fresh) LogCannotDraw("made at run time", problem);
    }
    return entry.made;
  }
  if (failed_.contains(sprite.path)) return {};
  Entry& entry = files_[sprite.path];
  const bool stale =
      entry.texture && (scale > entry.scale * kRescaleRatio || scale * kRescaleRatio < entry.scale);
  if (!entry.texture || stale) {
    Entry remade;
    if (const std::string problem = FromFile(sprite, scale, remade); problem.empty()) {
      entry = std::move(remade);
    } else if (!entry.texture) {
      failed_.insert(sprite.path);
      files_.erase(sprite.path);
      LogCannotDraw("\"" + sprite.path + "\"", problem);
      return {};
    }
  }
  return entry.made;
}

std::string PictureCache::FromFile(const Sprite& sprite, float scale, Entry& entry) {
  const auto file = resources_.PictureFile(sprite);
  if (!file) return "no file";
  std::string bytes;
  if (std::string problem = ReadPictureFile(*file, bytes); !problem.empty()) return problem;
  entry.scale = scale;
  // An SVG is drawn to the wanted size, 100 x 50 at scale 1.5 becoming 150 x 75. Other formats are
  // decoded without regard to the scale.
  const DecodedPicture decoded =
      file->extension() == ".svg"
          ? Rasterise(*file, bytes, {sprite.nativeSize.x * scale, sprite.nativeSize.y * scale})
          : DecodePicture(bytes, limit_);
  if (!decoded.surface) return decoded.problem;
  return Upload(decoded.surface.get(), entry);
}

DecodedPicture PictureCache::Rasterise(const std::filesystem::path& file, std::string_view svg,
                                       Vec2 pixels) {
  // No picture of the game is larger than the canvas, which the output
  // holds; one that declares more is broken, and a raster of it past the
  // output's longer side would be memory spent on pixels that never show.
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const PictureLimit limit = limit_.Within(std::max(width, height));
  const auto size = limit.Fit(pixels);
  if (!size) return RasteriseSvg(svg, pixels, limit);  // which says why not
  // The key takes in the SVG's bytes and the fitted size as well as the file, so it is made only
  // once the size is known.
  const RasterCache::Key key = rasters_.KeyOf(file, svg, *size);
  if (SurfacePtr kept = rasters_.Find(key)) return {std::move(kept), {}};
  DecodedPicture made = RasteriseSvg(svg, pixels, limit);
  if (made.surface) rasters_.Store(key, *made.surface);
  return made;
}

std::string PictureCache::FromPixels(const PixelData& pixels, PixelSize size, Entry& entry) {
  if (!limit_.Allows({pixels.width, pixels.height}))
    return std::to_string(pixels.width) + " x " + std::to_string(pixels.height) +
           " pixels, past the limit of " + std::to_string(limit_.maxSide()) + " a side";
  if (pixels.rgba.size() < static_cast<std::size_t>(pixels.width) * pixels.height * 4)
    return "fewer pixels than its size";
  // SDL only reads through the pointer it is given here.
  void* data = const_cast<std::uint8_t*>(pixels.rgba.data());
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(data, pixels.width, pixels.height, 32,
                                                        pixels.width * 4, SDL_PIXELFORMAT_RGBA32));
  if (surface && (size.width != pixels.width || size.height != pixels.height)) {
    SurfacePtr scaled(
        SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!scaled || SDL_SoftStretchLinear(surface.get(), nullptr, scaled.get(), nullptr) != 0)
      return std::string("cannot scale it: ") + SDL_GetError();
    surface = std::move(scaled);
  }
  entry.size = size;
  const SurfacePtr shown = InPictureFormat(std::move(surface));
  return Upload(shown.get(), entry);
}

std::string PictureCache::Upload(SDL_Surface* surface, Entry& entry) {
  // A null surface is accepted here, so that callers need not check the conversion themselves.
  if (!surface) return std::string("no surface: ") + SDL_GetError();
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface));
  if (!texture) return std::string("no texture: ") + SDL_GetError();
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  // `made` holds a plain pointer to the texture that entry.texture owns. It is filled before the
  // move, which would leave `texture` null; moving the entry later keeps the pointer good.
  entry.made = {texture.get(), NextTextureSerial(), IsOpaque(*surface)};
  entry.texture = std::move(texture);
  ++builds_;
  return {};
}

void PictureCache::DropUnused() {
  // Pixels expire once no sprite or other owner holds them. Textures from files are not touched
  // here.
  std::erase_if(made_, [](const auto& item) { return item.second.pixels.expired(); });
}

}  // namespace briskal
