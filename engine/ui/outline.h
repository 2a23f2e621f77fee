#pragma once

#include "engine/component.h"
#include "engine/geometry.h"

namespace briskal {

// Draws its object's text or image again behind it, offset, in one colour.
class Outline : public Component {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vec2 effectDistance{1, -1};
};

}  // namespace briskal
