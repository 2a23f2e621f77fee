/*
 * Turns SDL's mouse and finger events into Down, Move and Up calls on the PointerInput. Handle
 * picks the event, FromPoints or FromTouch takes its position to window pixels and on to canvas
 * units, and PointerFor supplies a finger's pointer id. The window's size is asked for at each
 * conversion, so a resize needs no call here.
 */
#include "app/sdl_input.h"

#include <algorithm>

#include "platform/render/canvas_view.h"

namespace briskal {

Vec2 SdlInput::FromPoints(float x, float y, const Camera& camera) const {
  int pixelW = 0, pixelH = 0, pointW = 0, pointH = 0;
  SDL_GetWindowSizeInPixels(window_, &pixelW, &pixelH);
  SDL_GetWindowSize(window_, &pointW, &pointH);
  // With 1280 pixels across 640 points the scale is 2, and a click at x = 100 is at pixel 200. A
  // window of no size gets 1, which avoids dividing by zero.
  const float sx = pointW > 0 ? static_cast<float>(pixelW) / static_cast<float>(pointW) : 1;
  const float sy = pointH > 0 ? static_cast<float>(pixelH) / static_cast<float>(pointH) : 1;
  return CanvasView::Fit(camera, pixelW, pixelH).ToCanvas({x * sx, y * sy});
}

Vec2 SdlInput::FromTouch(float x, float y, const Camera& camera) const {
  int pixelW = 0, pixelH = 0;
  SDL_GetWindowSizeInPixels(window_, &pixelW, &pixelH);
  return CanvasView::Fit(camera, pixelW, pixelH)
      .ToCanvas({x * static_cast<float>(pixelW), y * static_cast<float>(pixelH)});
}

// A finger keeps its id until it lifts. A new one gets one more than the highest in use, so it
// shares neither the mouse's id nor another finger's: with the first of two fingers lifted, the
// next still counts on from the second.
int SdlInput::PointerFor(SDL_FingerID finger) {
  const auto found = fingers_.find(finger);
  if (found != fingers_.end()) return found->second;
  int id = kMousePointerId + 1;
  for (const auto& [_, used] : fingers_) id = std::max(id, used + 1);
  return fingers_.emplace(finger, id).first->second;
}

bool SdlInput::Handle(const SDL_Event& event, const Camera& camera) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches arrive as finger events too; their mouse copies are dropped.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
        return true;
      const Vec2 at = FromPoints(static_cast<float>(event.button.x),
                                 static_cast<float>(event.button.y), camera);
      if (event.type == SDL_MOUSEBUTTONDOWN)
        pointers_.Down(at);
      else
        pointers_.Up(at);
      return true;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID)
        pointers_.Move(FromPoints(static_cast<float>(event.motion.x),
                                  static_cast<float>(event.motion.y), camera));
      return true;
    case SDL_FINGERDOWN:
      pointers_.Down(FromTouch(event.tfinger.x, event.tfinger.y, camera),
                     PointerFor(event.tfinger.fingerId));
      return true;
    case SDL_FINGERMOTION:
      pointers_.Move(FromTouch(event.tfinger.x, event.tfinger.y, camera),
                     PointerFor(event.tfinger.fingerId));
      return true;
    case SDL_FINGERUP: {
      // The id is looked up before the finger is forgotten; afterwards PointerFor would enter it
      // anew, perhaps under another id than its Down had.
      const int id = PointerFor(event.tfinger.fingerId);
      fingers_.erase(event.tfinger.fingerId);
      pointers_.Up(FromTouch(event.tfinger.x, event.tfinger.y, camera), id);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace briskal
