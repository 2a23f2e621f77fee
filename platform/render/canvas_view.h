#pragma once

#include <algorithm>

#include "engine/camera.h"
#include "engine/geometry.h"

namespace briskal {

// Where the visible canvas lies on an output of pixels: as large as fits, in
// proportion, centred, with bars on the two sides left over.
struct CanvasView {
  float scale = 1;  // pixels per canvas unit
  float left = 0;   // pixel position of the canvas's left edge
  float top = 0;    // and of its top edge
  float width = 0;  // canvas units
  float height = 0;

  [[nodiscard]] static CanvasView Fit(const Camera& camera, int pixelWidth, int pixelHeight) {
    CanvasView v;
    v.width = camera.width();
    v.height = camera.height();
    if (v.width <= 0 || v.height <= 0 || pixelWidth <= 0 || pixelHeight <= 0) return v;
    v.scale = std::min(static_cast<float>(pixelWidth) / v.width,
                       static_cast<float>(pixelHeight) / v.height);
    v.left = (static_cast<float>(pixelWidth) - v.width * v.scale) / 2;
    v.top = (static_cast<float>(pixelHeight) - v.height * v.scale) / 2;
    return v;
  }

  // Canvas (origin at the centre, y up) to pixels (origin top-left, y down).
  [[nodiscard]] Vec2 ToPixel(Vec2 canvas) const noexcept {
    return {left + (canvas.x + width / 2) * scale, top + (height / 2 - canvas.y) * scale};
  }
  [[nodiscard]] Vec2 ToCanvas(Vec2 pixel) const noexcept {
    return {(pixel.x - left) / scale - width / 2, height / 2 - (pixel.y - top) / scale};
  }
  // Pixels from canvas-local: the view applied after an element's transform.
  [[nodiscard]] Affine2D PixelFromCanvas() const noexcept {
    return {scale, 0, 0, -scale, left + width / 2 * scale, top + height / 2 * scale};
  }
};

}  // namespace briskal
