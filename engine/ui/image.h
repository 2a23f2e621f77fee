#pragma once

#include "engine/component.h"
#include "engine/geometry.h"
#include "engine/ui/sprite.h"

namespace briskal {

enum class ImageType { kSimple, kSliced, kTiled };

// A picture (or a plain rectangle of its colour) filling its object's rectangle.
class Image : public Component {
 public:
  SpritePtr sprite;
  ImageType type = ImageType::kSimple;
  Color color;
  // Share of the picture drawn, 0..1, revealed from the left.
  float fillAmount = 1;
  bool raycastTarget = true;  // takes touches

  // Sizes the object's rectangle to the picture; keeps it without one.
  void SetNativeSize();
};

}  // namespace briskal
