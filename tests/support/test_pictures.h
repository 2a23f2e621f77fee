#pragma once

// Pictures for tests, written by SDL_image itself, so that no check of the
// game's own can refuse them before the code under test sees them.

#include <SDL2/SDL_image.h>

#include <cstdint>
#include <string>

namespace briskal::testing {

enum class PictureFormat { kPng, kJpeg };

// A picture of one colour, as the format's bytes; empty when SDL cannot make it.
[[nodiscard]] inline std::string SolidPicture(int width, int height, PictureFormat format,
                                              SDL_Color colour = {230, 40, 60, 255}) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return {};
  SDL_FillRect(surface, nullptr,
               SDL_MapRGBA(surface->format, colour.r, colour.g, colour.b, colour.a));
  std::string bytes(static_cast<std::size_t>(width) * height * 4 + (1 << 16), '\0');
  SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
  const int failed = format == PictureFormat::kPng ? IMG_SavePNG_RW(surface, out, 0)
                                                   : IMG_SaveJPG_RW(surface, out, 0, 90);
  bytes.resize(failed == 0 ? static_cast<std::size_t>(SDL_RWtell(out)) : 0);
  SDL_RWclose(out);
  SDL_FreeSurface(surface);
  return bytes;
}

}  // namespace briskal::testing
