#pragma once

// What every window over the screens is made of: a translucent black layer
// over the whole visible canvas that takes every touch, with the window's
// panel and content hanging on it.

#include <functional>
#include <string_view>

#include "engine/geometry.h"

namespace briskal {

class Game;
class GameObject;

// The dimmer that holds a window; it keeps every touch from what lies beneath.
GameObject& CreateDimmer(Game& game, std::string_view name, GameObject& parent);

// The window's panel, "Popup", at the centre of its dimmer.
GameObject& CreatePopup(Game& game, GameObject& dimmer, Vec2 size);

// "Loading..." on the dimmer, beneath the panel: it shows once the panel has
// gone and the interstitial its close asked for is still on its way.
GameObject& CreateLoadingLabel(Game& game, GameObject& dimmer);

// The cross in the panel's corner, "Close": `onClick` closes the window, and
// Escape presses it.
GameObject& CreateCloseButton(Game& game, GameObject& popup, Vec3 at,
                              std::function<void()> onClick);

// Closes a window at once: hidden now, so that no second touch reaches it in
// this frame, and destroyed whole at the end of the frame.
void CloseWindow(GameObject& window);

}  // namespace briskal
