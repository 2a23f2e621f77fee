/*
 * Fills in a still-default object size on creation; takes the picture's size on request.
 */
#include "engine/ui/image.h"

#include "engine/game_object.h"

namespace briskal {

void Image::OnCreate() {
  if (gameObject().size == Vec2{}) gameObject().size = kDefaultSize;
}

void Image::SetNativeSize() {
  if (sprite) gameObject().size = sprite->nativeSize;
}

}  // namespace briskal
