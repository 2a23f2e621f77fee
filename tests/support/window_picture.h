#pragma once

// What a game window showed at one moment, as the X server held it, and the
// probes a test looks at it with: the colour around a canvas point, how much
// an area differs from another picture.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/geometry.h"

namespace briskal::testing {

// A colour, 0 to 255 a channel.
struct Rgb {
  int r = 0, g = 0, b = 0;
  [[nodiscard]] int brightness() const noexcept { return r + g + b; }
};

// Where a canvas point lies in a window of the size, in window pixels. The
// canvas is 640 wide on a tall window, 1136 tall on a wide one, and fills
// the window in its proportion; points are from its centre, y up.
[[nodiscard]] std::pair<int, int> WindowPoint(Vec2 canvasPoint, int width, int height);

class WindowPicture {
 public:
  // The pixels of an X window dump (xwd) of a 32-bit true-colour window;
  // nullopt for anything else.
  [[nodiscard]] static std::optional<WindowPicture> FromXwd(const std::string& dump);

  [[nodiscard]] int width() const noexcept { return width_; }
  [[nodiscard]] int height() const noexcept { return height_; }
  // One window pixel; black outside the window.
  [[nodiscard]] Rgb Pixel(int x, int y) const noexcept;
  [[nodiscard]] std::pair<int, int> WindowPixel(Vec2 canvasPoint) const {
    return WindowPoint(canvasPoint, width_, height_);
  }
  // The mean colour of the 9 x 9 window pixels around a canvas point.
  [[nodiscard]] Rgb At(Vec2 canvasPoint) const noexcept;
  // The mean difference, per colour channel, from another picture over a
  // canvas rectangle; 255 when the two are not of one size.
  [[nodiscard]] double Difference(const WindowPicture& other, Vec2 centre, Vec2 size) const;
  // Saved as PNG, for people to look at.
  bool Save(const std::filesystem::path& png) const;

 private:
  WindowPicture(int width, int height, std::vector<std::uint8_t> rgb)
      : width_(width), height_(height), rgb_(std::move(rgb)) {}

  int width_;
  int height_;
  std::vector<std::uint8_t> rgb_;  // three bytes a pixel, row after row
};

}  // namespace briskal::testing
