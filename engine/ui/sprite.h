#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace briskal {

// Nine-slice borders in picture pixels.
struct SliceBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  [[nodiscard]] bool empty() const noexcept { return left + bottom + right + top == 0; }
  friend bool operator==(const SliceBorder&, const SliceBorder&) = default;
};

// Pixels made at run time (a downloaded banner), RGBA8, rows top-down.
struct PixelData {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// A picture: a resource by path, or pixels made at run time. Shared, never changed.
struct Sprite {
  std::string path;  // "Images/x" for a resource, empty for made pixels
  Vec2 nativeSize;   // in canvas units
  SliceBorder border;
  std::shared_ptr<const PixelData> pixels;  // only for made pictures
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace briskal
