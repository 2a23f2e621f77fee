#pragma once

#include <SDL2/SDL.h>

#include <cstdint>

namespace briskal {

// A texture made by one of the caches. Its serial is never given to another
// texture, so a frame can tell a remade texture from the old one even when
// the new one lands at the same address.
struct CachedTexture {
  SDL_Texture* texture = nullptr;
  std::uint64_t serial = 0;
  bool opaque = false;  // every pixel fully covers what lies beneath
};

[[nodiscard]] inline std::uint64_t NextTextureSerial() noexcept {
  static std::uint64_t serial = 0;
  return ++serial;
}

// Whether a surface has no pixel that lets what lies beneath show through.
[[nodiscard]] bool IsOpaque(const SDL_Surface& surface) noexcept;

}  // namespace briskal
