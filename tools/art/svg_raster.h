#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>

namespace briskal::art {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const noexcept { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Borders of a nine-slice picture in its own (unscaled) pixels.
struct Borders {
  int left = 0;
  int bottom = 0;
  int right = 0;
  int top = 0;
};

// A blank RGBA surface, fully transparent.
[[nodiscard]] SurfacePtr MakeSurface(int width, int height);

// The SVG's own width and height attributes, as SDL_image reads them; {0, 0} if unreadable.
[[nodiscard]] SDL_Point NativeSize(const std::filesystem::path& svg);

// Rasterises the SVG at `scale` times its native size; null when it cannot be read.
[[nodiscard]] SurfacePtr Rasterise(const std::filesystem::path& svg, double scale);

// Rasterises the SVG to fit within width x height pixels, keeping its aspect.
[[nodiscard]] SurfacePtr RasteriseToFit(const std::filesystem::path& svg, int width, int height);

// Draws `picture` into `target_rect` of `target` as a nine-slice panel whose borders are given
// in picture pixels at `scale`.
void BlitSliced(SDL_Surface& picture, const Borders& borders, double scale, SDL_Surface& target,
                const SDL_Rect& target_rect);

// Repeats `tile` at its own size over the whole of `target_rect`.
void BlitTiled(SDL_Surface& tile, SDL_Surface& target, const SDL_Rect& target_rect);

}  // namespace briskal::art
