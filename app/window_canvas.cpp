/*
 * Puts a scene into the window's surface and sends the painted rectangles to the screen, first
 * building the renderers over that surface if there are none.
 */
#include "app/window_canvas.h"

#include <vector>

#include "platform/render/screenshot.h"

namespace briskal {

bool WindowCanvas::Reopen() {
  scene_.reset();
  renderer_.reset();
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface) renderer_.reset(SDL_CreateSoftwareRenderer(surface));
  if (renderer_) scene_ = std::make_unique<SceneRenderer>(renderer_.get(), resources_, rasters_);
  return scene_ != nullptr;
}

bool WindowCanvas::Draw(const Scene& scene, const std::optional<std::filesystem::path>& png) {
  // A failed reopen leaves scene_ empty, so the next frame tries again.
  if (!scene_ && !Reopen()) return false;
  const std::vector<SDL_Rect>& painted = scene_->Draw(scene);
  if (png && !SaveScreenshot(renderer_.get(), *png)) return false;
  if (!painted.empty())
    SDL_UpdateWindowSurfaceRects(window_, painted.data(), static_cast<int>(painted.size()));
  return true;
}

}  // namespace briskal
