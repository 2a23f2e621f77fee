/*
 * Stacks a scene renderer on an SDL software renderer on a surface in memory, each built from the
 * one before. Render draws a frame, and Row, Pixel and PixelAt then read it straight from the
 * surface.
 */
#include "platform/render/headless_renderer.h"

#include <cmath>

#include "platform/render/screenshot.h"

namespace briskal {

HeadlessRenderer::HeadlessRenderer(Resources& resources, int width, int height, RasterCache rasters)
    : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
      sdl_(surface_ ? SDL_CreateSoftwareRenderer(surface_.get()) : nullptr),
      renderer_(sdl_.get(), resources, std::move(rasters)) {}

void HeadlessRenderer::Render(const Scene& scene) {
  if (!sdl_) return;
  renderer_.Draw(scene);
  // SDL queues its drawing; without the flush the surface could still lack part of the frame.
  SDL_RenderFlush(sdl_.get());
}

bool HeadlessRenderer::SavePng(const std::filesystem::path& file) const {
  return sdl_ && SaveScreenshot(sdl_.get(), file);
}

std::span<const std::uint32_t> HeadlessRenderer::Row(int y) const noexcept {
  if (!surface_ || y < 0 || y >= surface_->h) return {};
  // The pitch counts bytes, so the step to the row is made on a byte pointer.
  const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
  return {reinterpret_cast<const std::uint32_t*>(row), static_cast<std::size_t>(surface_->w)};
}

Rgba8 HeadlessRenderer::Pixel(int x, int y) const {
  const std::span<const std::uint32_t> row = Row(y);
  // Row is empty for a y outside the surface, so this test covers both directions.
  if (x < 0 || static_cast<std::size_t>(x) >= row.size()) return {};
  Rgba8 out;
  SDL_GetRGBA(row[static_cast<std::size_t>(x)], surface_->format, &out.r, &out.g, &out.b, &out.a);
  return out;
}

Rgba8 HeadlessRenderer::PixelAt(Vec2 canvas) const {
  const Vec2 p = PixelOf(canvas);
  // Floor sends -0.5 to pixel -1, which is outside; a plain cast would give pixel 0.
  return Pixel(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
}

}  // namespace briskal
