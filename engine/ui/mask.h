#pragma once

#include "engine/component.h"

namespace briskal {

// Clips the drawing of every descendant to its object's rectangle.
class Mask : public Component {
 public:
  bool showMaskGraphic = true;  // whether the masking element's own image is drawn
};

}  // namespace briskal
