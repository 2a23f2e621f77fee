#pragma once

#include "engine/component.h"
#include "engine/geometry.h"
#include "engine/ui/sprite.h"

namespace briskal {

enum class ImageType { kSimple, kSliced, kTiled };

// A picture (or a plain rectangle of its colour) filling its object's rectangle.
class Image : public Component {
 public:
  // The rectangle of an image that has no picture to take its size from.
  static constexpr Vec2 kDefaultSize{100, 100};

  SpritePtr sprite;
  ImageType type = ImageType::kSimple;
  Color color;
  // Share of the picture drawn, 0..1, revealed from the left.
  float fillAmount = 1;
  bool raycastTarget = true;  // takes touches

  // Press feedback, owned by a button that targets this image: a picture shown
  // instead of `sprite` while set, and a tint multiplied into `color`.
  SpritePtr overrideSprite;
  Color tint;

  // Sizes the object's rectangle to the picture; keeps it without one.
  void SetNativeSize();

  // The picture drawn now: the override while a button sets one.
  [[nodiscard]] const SpritePtr& activeSprite() const noexcept {
    return overrideSprite ? overrideSprite : sprite;
  }
  [[nodiscard]] Color drawColor() const noexcept {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
  }

 protected:
  void OnCreate() override;
};

}  // namespace briskal
