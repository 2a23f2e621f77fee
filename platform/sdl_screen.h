#pragma once

#include <SDL2/SDL.h>

#include "platform/screen.h"

namespace briskal {

// A window's drawable area, in real pixels (more than its size in points on
// a high-density display), and the dots per inch of the display it is on.
class WindowScreen final : public Screen {
 public:
  explicit WindowScreen(SDL_Window* window) noexcept : window_(window) {}

  [[nodiscard]] int Width() const override;
  [[nodiscard]] int Height() const override;
  [[nodiscard]] float Dpi() const override;

 private:
  SDL_Window* window_;
};

// A screen of fixed pixels, for running without a window.
class FixedScreen final : public Screen {
 public:
  // The design size of the canvas, at a phone's density.
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 1136;
  static constexpr float kDpi = 326;

  [[nodiscard]] int Width() const override { return kWidth; }
  [[nodiscard]] int Height() const override { return kHeight; }
  [[nodiscard]] float Dpi() const override { return kDpi; }
};

}  // namespace briskal
