#include "tools/art/app_icon.h"

#include <cmath>

namespace briskal::art {

SurfacePtr RenderAppIcon(const std::filesystem::path& svg, int size, double share) {
  const int inner = static_cast<int>(std::lround(size * share));
  SurfacePtr picture = RasteriseToFit(svg, inner, inner);
  SurfacePtr icon = MakeSurface(size, size);
  if (!picture || !icon) return nullptr;
  // The machine's cabinet purple (bg.svg), the manifest's theme colour too.
  SDL_FillRect(icon.get(), nullptr, SDL_MapRGBA(icon->format, 0x3e, 0x08, 0x38, 0xff));
  SDL_Rect at{(size - picture->w) / 2, (size - picture->h) / 2, picture->w, picture->h};
  SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(picture.get(), nullptr, icon.get(), &at);
  return icon;
}

}  // namespace briskal::art
