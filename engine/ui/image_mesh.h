#pragma once

#include <vector>

#include "engine/geometry.h"
#include "engine/ui/image.h"

namespace briskal {

// A rectangle of the element in its local space (centre at the origin, y up)
// and the part of the picture drawn into it: u rightwards, v downwards, 0..1.
struct ImageQuad {
  float x0, y0, x1, y1;
  float u0, v0, u1, v1;
  friend bool operator==(const ImageQuad&, const ImageQuad&) = default;
};

// The most quads a tiled image is cut into; smaller tiles are drawn larger.
inline constexpr int kMaxTiles = 4096;

// The quads that draw a picture of `type` into a rectangle of `size`; without
// a picture (null sprite) one quad covers the rectangle. The fill amount
// crops the result from the right.
[[nodiscard]] std::vector<ImageQuad> BuildImageMesh(const Sprite* sprite, ImageType type, Vec2 size,
                                                    float fillAmount);

}  // namespace briskal
