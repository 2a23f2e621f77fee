#pragma once

// What every window over the screens is made of: a translucent black layer
// over the whole visible canvas that takes every touch, with the window's
// content hanging on it.

#include <string_view>

#include "engine/geometry.h"

namespace briskal {

class Game;
class GameObject;

// The dimmer that holds a window; it keeps every touch from what lies beneath.
GameObject& CreateDimmer(Game& game, std::string_view name, GameObject& parent);

// Attaches keeping the local values, then places the child from its parent's centre.
void Place(GameObject& child, GameObject& parent, Vec3 at);

// Closes a window at once: hidden now, so that no second touch reaches it in
// this frame, and destroyed whole at the end of the frame.
void CloseWindow(GameObject& window);

}  // namespace briskal
