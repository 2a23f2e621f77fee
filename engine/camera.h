#pragma once

namespace briskal {

// The orthographic view onto the canvas: the visible canvas is
// 2 * orthographicSize units tall and aspect times as wide, centred on (0, 0).
struct Camera {
  float orthographicSize = 568;
  float aspect = 640.0f / 1136.0f;

  [[nodiscard]] float height() const noexcept { return 2 * orthographicSize; }
  [[nodiscard]] float width() const noexcept { return height() * aspect; }
};

}  // namespace briskal
