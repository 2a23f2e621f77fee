#pragma once

#include "engine/geometry.h"

namespace briskal {

// The mouse is pointer 0; touches count from 1; a key pressing a button is -1.
inline constexpr int kMousePointerId = 0;
inline constexpr int kKeyPointerId = -1;

struct PointerEvent {
  Vec2 canvasPosition;  // canvas units, origin at the centre, y up
  int pointerId = kMousePointerId;
};

// A component implementing this receives the pointer events of its object, and
// of descendants that take touches but handle nothing themselves.
class PointerHandler {
 public:
  virtual void OnPointerDown(const PointerEvent&) {}
  // Goes to the object that received the press, wherever the release lands.
  virtual void OnPointerUp(const PointerEvent&) {}
  // After the up, when press and release landed on the same object.
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}

 protected:
  ~PointerHandler() = default;
};

}  // namespace briskal
