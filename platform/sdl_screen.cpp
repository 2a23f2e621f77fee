/*
 * Asks SDL afresh on each call for a window's pixel size and its display's density, so a resize or
 * a move to another display shows at once.
 */
#include "platform/sdl_screen.h"

namespace briskal {
namespace {

// What desktop systems assume when a display does not say.
constexpr float kDefaultDpi = 96;

SDL_Point DrawableSize(SDL_Window* window) {
  SDL_Point size{0, 0};
  SDL_GetWindowSizeInPixels(window, &size.x, &size.y);
  return size;
}

}  // namespace

int WindowScreen::Width() const {
  return DrawableSize(window_).x;
}

int WindowScreen::Height() const {
  return DrawableSize(window_).y;
}

float WindowScreen::Dpi() const {
  float diagonal = 0;
  const int display = SDL_GetWindowDisplayIndex(window_);
  // A density of zero or less counts as unknown.
  if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0 || diagonal <= 0)
    return kDefaultDpi;
  return diagonal;
}

}  // namespace briskal
