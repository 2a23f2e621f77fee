/*
 * Turns SVG files into RGBA surfaces and draws surfaces onto others, either stretched as nine
 * patches or repeated as tiles. The native size is found by rasterising the picture once, so
 * scaling by a factor loads the file twice. Loading failures come back as a null surface or a zero
 * size, which callers must check. Both drawing functions leave their source picture in blend mode.
 */
#include "tools/art/svg_raster.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace briskal::art {
namespace {

// IMG_LoadSizedSVG_RW leaves its stream open, so the owner has to close it.
struct RwDeleter {
  void operator()(SDL_RWops* rw) const noexcept { SDL_RWclose(rw); }
};
using RwPtr = std::unique_ptr<SDL_RWops, RwDeleter>;

}  // namespace

SurfacePtr RasteriseToFit(const std::filesystem::path& svg, int width, int height) {
  const RwPtr rw{SDL_RWFromFile(svg.string().c_str(), "rb")};
  if (!rw) return nullptr;
  SurfacePtr loaded{IMG_LoadSizedSVG_RW(rw.get(), width, height)};
  if (!loaded) return nullptr;
  // One pixel format everywhere keeps blending and PNG output predictable.
  return SurfacePtr{SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0)};
}

SurfacePtr MakeSurface(int width, int height) {
  // A size of zero or less is raised to 1.
  SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                    SDL_PIXELFORMAT_RGBA32)};
  if (surface) SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 0));
  return surface;
}

SDL_Point NativeSize(const std::filesystem::path& svg) {
  const SurfacePtr native = RasteriseToFit(svg, 0, 0);
  if (!native) return {0, 0};
  return {native->w, native->h};
}

SurfacePtr Rasterise(const std::filesystem::path& svg, double scale) {
  const SDL_Point native = NativeSize(svg);
  if (native.x <= 0 || native.y <= 0) return nullptr;
  // Each side is rounded on its own: 15 x 10 at scale 1.5 asks for 23 x 15.
  return RasteriseToFit(svg, static_cast<int>(std::lround(native.x * scale)),
                        static_cast<int>(std::lround(native.y * scale)));
}

void BlitSliced(SDL_Surface& picture, const Borders& borders, double scale, SDL_Surface& target,
                const SDL_Rect& target_rect) {
  const auto px = [scale](int units) { return static_cast<int>(std::lround(units * scale)); };
  // Column and row edges of the nine patches, in the picture and in the target.
  const int src_x[4] = {0, px(borders.left), picture.w - px(borders.right), picture.w};
  // Row 0 is the top one, so these edges count from `top`, though Borders lists bottom first.
  const int src_y[4] = {0, px(borders.top), picture.h - px(borders.bottom), picture.h};
  // Borders keep their pixel size and only the middle stretches. With left 10, right 20 and scale
  // 2, a picture 100 wide has edges 0, 20, 60, 100; a target 200 wide at x = 5 has 5, 25, 165,
  // 205.
  const int dst_x[4] = {target_rect.x, target_rect.x + px(borders.left),
                        target_rect.x + target_rect.w - px(borders.right),
                        target_rect.x + target_rect.w};
  const int dst_y[4] = {target_rect.y, target_rect.y + px(borders.top),
                        target_rect.y + target_rect.h - px(borders.bottom),
                        target_rect.y + target_rect.h};
  SDL_SetSurfaceBlendMode(&picture, SDL_BLENDMODE_BLEND);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      SDL_Rect src{src_x[col], src_y[row], src_x[col + 1] - src_x[col],
                   src_y[row + 1] - src_y[row]};
      SDL_Rect dst{dst_x[col], dst_y[row], dst_x[col + 1] - dst_x[col],
                   dst_y[row + 1] - dst_y[row]};
      // A zero border gives an empty patch, and borders wider than the target give a negative
      // middle.
      if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
      SDL_BlitScaled(&picture, &src, &target, &dst);
    }
  }
}

void BlitTiled(SDL_Surface& tile, SDL_Surface& target, const SDL_Rect& target_rect) {
  SDL_SetSurfaceBlendMode(&tile, SDL_BLENDMODE_BLEND);
  // The clip cuts off the last row and column of tiles where they overrun the rectangle.
  SDL_SetClipRect(&target, &target_rect);
  for (int y = target_rect.y; y < target_rect.y + target_rect.h; y += tile.h) {
    for (int x = target_rect.x; x < target_rect.x + target_rect.w; x += tile.w) {
      SDL_Rect dst{x, y, tile.w, tile.h};
      // SDL writes the clipped rectangle back into `dst`, so each tile needs a fresh one.
      SDL_BlitSurface(&tile, nullptr, &target, &dst);
    }
  }
  SDL_SetClipRect(&target, nullptr);
}

}  // namespace briskal::art
