#include "engine/ui/image_mesh.h"

#include <algorithm>
#include <cmath>

namespace briskal {
namespace {

void Sliced(const Sprite& sprite, Vec2 size, std::vector<ImageQuad>& quads) {
  const Vec2 native = sprite.nativeSize;
  SliceBorder b = sprite.border;
  // Borders wider than the rectangle shrink together, as far as needed.
  const float fitX = b.left + b.right > size.x ? size.x / (b.left + b.right) : 1;
  const float fitY = b.bottom + b.top > size.y ? size.y / (b.bottom + b.top) : 1;
  const float x0 = -size.x / 2, x1 = size.x / 2, y0 = -size.y / 2, y1 = size.y / 2;
  // Borders wider than the picture (a broken slices file) take all of it
  // between them, so that no quad reads from outside it.
  const float fitU = b.left + b.right > native.x ? native.x / (b.left + b.right) : 1;
  const float fitV = b.bottom + b.top > native.y ? native.y / (b.bottom + b.top) : 1;
  const float xs[4] = {x0, x0 + b.left * fitX, x1 - b.right * fitX, x1};
  const float us[4] = {0, b.left * fitU / native.x, 1 - b.right * fitU / native.x, 1};
  const float ys[4] = {y0, y0 + b.bottom * fitY, y1 - b.top * fitY, y1};
  const float vs[4] = {1, 1 - b.bottom * fitV / native.y, b.top * fitV / native.y, 0};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      const ImageQuad q{xs[column], ys[row],     xs[column + 1], ys[row + 1],
                        us[column], vs[row + 1], us[column + 1], vs[row]};
      if (q.x1 > q.x0 && q.y1 > q.y0) quads.push_back(q);
    }
}

void Tiled(const Sprite& sprite, Vec2 size, std::vector<ImageQuad>& quads) {
  float tileW = sprite.nativeSize.x, tileH = sprite.nativeSize.y;
  const auto count = [&] { return std::ceil(size.x / tileW) * std::ceil(size.y / tileH); };
  // Again until few enough: on a thin strip the one row (or column) stops
  // shrinking, so growing both sides alike gains less than it did.
  for (float n = count(); n > kMaxTiles; n = count()) {
    const float grow = std::sqrt(n / kMaxTiles) * 1.01f;
    tileW *= grow;
    tileH *= grow;
  }
  // Whole tiles from the bottom-left corner; the last row and column are cut.
  for (float y = -size.y / 2; y < size.y / 2; y += tileH) {
    const float top = std::min(y + tileH, size.y / 2);
    for (float x = -size.x / 2; x < size.x / 2; x += tileW) {
      const float right = std::min(x + tileW, size.x / 2);
      quads.push_back({x, y, right, top, 0, 1 - (top - y) / tileH, (right - x) / tileW, 1});
    }
  }
}

}  // namespace

std::vector<ImageQuad> BuildImageMesh(const Sprite* sprite, ImageType type, Vec2 size,
                                      float fillAmount) {
  std::vector<ImageQuad> quads;
  const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  if (size.x <= 0 || size.y <= 0 || fill <= 0) return quads;
  const bool hasPicture = sprite && sprite->nativeSize.x > 0 && sprite->nativeSize.y > 0;
  if (hasPicture && type == ImageType::kSliced && !sprite->border.empty())
    Sliced(*sprite, size, quads);
  else if (hasPicture && type == ImageType::kTiled)
    Tiled(*sprite, size, quads);
  else
    quads.push_back({-size.x / 2, -size.y / 2, size.x / 2, size.y / 2, 0, 0, 1, 1});

  if (fill < 1) {
    const float edge = -size.x / 2 + fill * size.x;
    std::erase_if(quads, [edge](const ImageQuad& q) { return q.x0 >= edge; });
    for (ImageQuad& q : quads) {
      if (q.x1 <= edge) continue;
      q.u1 = q.u0 + (q.u1 - q.u0) * (edge - q.x0) / (q.x1 - q.x0);
      q.x1 = edge;
    }
  }
  return quads;
}

}  // namespace briskal
