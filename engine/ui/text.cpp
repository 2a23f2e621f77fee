/*
 * Gives a label the default box if its object has no size when the label is created.
 */
#include "engine/ui/text.h"

#include "engine/game_object.h"

namespace briskal {

void Text::OnCreate() {
  if (gameObject().size == Vec2{}) gameObject().size = kDefaultBox;
}

}  // namespace briskal
