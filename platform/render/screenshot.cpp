/*
 * Copies the renderer's pixels into a surface as large as its output and encodes that surface as a
 * PNG, stopping at the first step that fails.
 */
#include "platform/render/screenshot.h"

#include <SDL2/SDL_image.h>

#include "platform/render/sdl_handles.h"

namespace briskal {

bool SaveScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file) {
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) return false;
  const SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) return false;
  // SDL writes straight into the surface, so the format and pitch passed must be its own.
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                           surface->pitch) != 0)
    return false;
  return IMG_SavePNG(surface.get(), file.string().c_str()) == 0;
}

}  // namespace briskal
