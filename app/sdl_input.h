#pragma once

#include <SDL2/SDL.h>

#include <map>

#include "engine/camera.h"
#include "engine/ui/pointer_input.h"

namespace briskal {

// Turns the window's mouse and touch events into pointer events on the canvas.
class SdlInput {
 public:
  SdlInput(PointerInput& pointers, SDL_Window* window) noexcept
      : pointers_(pointers), window_(window) {}

  // False for events that are not pointer input.
  bool Handle(const SDL_Event& event, const Camera& camera);

 private:
  // Window points (the mouse's units) to canvas units, through the window's pixels.
  [[nodiscard]] Vec2 FromPoints(float x, float y, const Camera& camera) const;
  // A touch position, 0..1 across the window, to canvas units.
  [[nodiscard]] Vec2 FromTouch(float x, float y, const Camera& camera) const;
  [[nodiscard]] int PointerFor(SDL_FingerID finger);

  PointerInput& pointers_;
  SDL_Window* window_;
  std::map<SDL_FingerID, int> fingers_;
};

}  // namespace briskal
