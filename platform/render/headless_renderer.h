#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "platform/render/scene_renderer.h"
#include "platform/render/sdl_handles.h"

namespace briskal {

struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

// Draws scenes without a window, onto a software surface of fixed size.
class HeadlessRenderer {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 1136;

  explicit HeadlessRenderer(Resources& resources, int width = kWidth, int height = kHeight,
                            RasterCache rasters = {});

  // Draws one frame and finishes it, so that its pixels can be read.
  void Render(const Scene& scene);
  [[nodiscard]] bool SavePng(const std::filesystem::path& file) const;
  [[nodiscard]] int width() const noexcept { return surface_ ? surface_->w : 0; }
  [[nodiscard]] int height() const noexcept { return surface_ ? surface_->h : 0; }
  // A row of the last frame's pixels, in the surface's own format; empty
  // outside the surface.
  [[nodiscard]] std::span<const std::uint32_t> Row(int y) const noexcept;
  // A pixel of the last frame; black outside the surface.
  [[nodiscard]] Rgba8 Pixel(int x, int y) const;
  // The pixel a canvas point fell on in the last frame.
  [[nodiscard]] Vec2 PixelOf(Vec2 canvas) const { return renderer_.view().ToPixel(canvas); }
  [[nodiscard]] Rgba8 PixelAt(Vec2 canvas) const;

  [[nodiscard]] SceneRenderer& renderer() noexcept { return renderer_; }
  [[nodiscard]] SDL_Renderer* sdl() const noexcept { return sdl_.get(); }

 private:
  SurfacePtr surface_;
  RendererPtr sdl_;
  SceneRenderer renderer_;
};

}  // namespace briskal
