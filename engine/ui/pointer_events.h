#pragma once

#include "engine/geometry.h"

namespace briskal {

struct PointerEvent {
  Vec2 canvasPosition;  // canvas units, origin at the centre, y up
  int pointerId = 0;
};

// A component implementing this receives the pointer events of its object, and
// of descendants that take touches but handle nothing themselves.
class PointerHandler {
 public:
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}

 protected:
  ~PointerHandler() = default;
};

}  // namespace briskal
