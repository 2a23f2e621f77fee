#pragma once

#include <algorithm>

namespace briskal {

// The orthographic view onto the canvas: the visible canvas is
// 2 * orthographicSize units tall and aspect times as wide, centred on (0, 0).
struct Camera {
  float orthographicSize = 568;
  float aspect = 640.0f / 1136.0f;

  // What the output shows, in canvas units: the visible canvas, as large as
  // fits, and on an output of another shape the margins beside it. Zero
  // until the owner of the output has measured it.
  float viewWidth = 0;
  float viewHeight = 0;

  [[nodiscard]] float height() const noexcept { return 2 * orthographicSize; }
  [[nodiscard]] float width() const noexcept { return height() * aspect; }

  void FitOutput(int pixelWidth, int pixelHeight) noexcept {
    if (pixelWidth <= 0 || pixelHeight <= 0 || width() <= 0 || height() <= 0) return;
    const float w = static_cast<float>(pixelWidth), h = static_cast<float>(pixelHeight);
    const float scale = std::min(w / width(), h / height());
    viewWidth = w / scale;
    viewHeight = h / scale;
  }
};

}  // namespace briskal
