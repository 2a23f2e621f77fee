/*
 * Decides from a surface's pixels whether it hides what lies beneath, stopping at the first one
 * that is not fully opaque.
 */
#include "platform/render/cached_texture.h"

#include <cstring>

namespace briskal {

bool IsOpaque(const SDL_Surface& surface) noexcept {
  const SDL_PixelFormat& format = *surface.format;
  if (!format.Amask) return true;
  // False is the cautious answer for pixels the loop cannot read directly.
  if (format.BytesPerPixel != 4 || SDL_MUSTLOCK(&surface)) return false;
  for (int y = 0; y < surface.h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
    for (int x = 0; x < surface.w; ++x) {
      Uint32 pixel;
      std::memcpy(&pixel, row + x * 4, sizeof pixel);
      if ((pixel & format.Amask) != format.Amask) return false;
    }
  }
  return true;
}

}  // namespace briskal
