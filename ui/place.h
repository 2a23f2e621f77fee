#pragma once

#include "engine/game_object.h"
#include "engine/geometry.h"

namespace briskal {

// Hangs an element the widget factory made on its parent, `at` from the
// parent's centre, keeping its own rotation and scale.
inline GameObject& Place(GameObject& child, GameObject& parent, Vec3 at) {
  child.SetParent(&parent);
  child.localPosition = at;
  return child;
}

}  // namespace briskal
