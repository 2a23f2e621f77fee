#pragma once

#include <SDL2/SDL.h>

#include <vector>

#include "engine/geometry.h"
#include "engine/ui/image_mesh.h"
#include "platform/render/cached_texture.h"

namespace briskal {

// One textured (or plain) set of quads under one transform and clip, in
// output pixels: what a frame draws, in order, and compares with the last.
struct DrawItem {
  CachedTexture texture;
  std::vector<ImageQuad> quads;
  Affine2D pixelFromLocal;
  SDL_Color color;
  SDL_Rect clip;
  SDL_Rect bounds;  // the pixels it may touch, within its clip
};

[[nodiscard]] inline bool SameRect(const SDL_Rect& a, const SDL_Rect& b) noexcept {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Drawn alike but perhaps for the colour: same picture, quads, place and clip.
[[nodiscard]] inline bool SameShape(const DrawItem& a, const DrawItem& b) noexcept {
  const Affine2D &m = a.pixelFromLocal, &n = b.pixelFromLocal;
  return a.texture.serial == b.texture.serial && SameRect(a.clip, b.clip) && m.a == n.a &&
         m.b == n.b && m.c == n.c && m.d == n.d && m.tx == n.tx && m.ty == n.ty &&
         a.quads == b.quads;
}

// Drawn alike but perhaps for how opaque.
[[nodiscard]] inline bool SameButAlpha(const DrawItem& a, const DrawItem& b) noexcept {
  return SameShape(a, b) && a.color.r == b.color.r && a.color.g == b.color.g &&
         a.color.b == b.color.b;
}

[[nodiscard]] inline bool SameDrawing(const DrawItem& a, const DrawItem& b) noexcept {
  return SameButAlpha(a, b) && a.color.a == b.color.a;
}

}  // namespace briskal
