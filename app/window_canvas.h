#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/render/raster_cache.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/sdl_handles.h"
#include "platform/resources.h"

namespace briskal {

class Scene;

// The window's own pixels, drawn by SDL's software renderer: it needs no
// GPU, and the pixels stay from frame to frame, so a frame paints and sends
// to the screen only what changed. A resize hands the window new pixels.
class WindowCanvas {
 public:
  WindowCanvas(SDL_Window* window, Resources& resources, RasterCache rasters)
      : window_(window), resources_(resources), rasters_(std::move(rasters)) {
    Reopen();
  }

  bool Reopen();

  [[nodiscard]] FrameChange lastChange() const noexcept {
    return scene_ ? scene_->lastChange() : FrameChange::kMotion;
  }

  // Draws the frame; with a file, saves it as PNG first. False when it cannot.
  [[nodiscard]] bool Draw(const Scene& scene, const std::optional<std::filesystem::path>& png);

 private:
  SDL_Window* window_;
  Resources& resources_;
  RasterCache rasters_;
  RendererPtr renderer_;
  std::unique_ptr<SceneRenderer> scene_;  // made with renderer_, so freed before it
};

}  // namespace briskal
