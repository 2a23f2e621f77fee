#pragma once

namespace briskal {

// The display the game is drawn on. Queried live: a window may be resized, and
// the banner height is measured against the screen height of the moment.
class Screen {
 public:
  virtual ~Screen() = default;
  // In pixels.
  [[nodiscard]] virtual int Width() const = 0;
  [[nodiscard]] virtual int Height() const = 0;
  // Dots per inch.
  [[nodiscard]] virtual float Dpi() const = 0;
};

}  // namespace briskal
