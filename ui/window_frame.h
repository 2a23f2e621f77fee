#pragma once

// What every window over the screens is made of: a translucent black layer
// over the whole visible canvas that takes every touch, with the window's
// panel and content hanging on it.

#include <functional>
#include <string_view>

#include "engine/geometry.h"

namespace briskal {

class GameObject;
class WidgetFactory;

// The dimmer that holds a window, as large as the visible canvas; it keeps
// every touch from what lies beneath.
GameObject& CreateDimmer(const WidgetFactory& widgets, std::string_view name, GameObject& parent,
                         Vec2 canvas);

// The window's panel, "Popup", at the centre of its dimmer.
GameObject& CreatePopup(const WidgetFactory& widgets, GameObject& dimmer, Vec2 size);

// "Loading..." on the dimmer, beneath the panel: it shows once the panel has
// gone and the interstitial its close asked for is still on its way.
GameObject& CreateLoadingLabel(const WidgetFactory& widgets, GameObject& dimmer);

// The cross in the panel's corner, "Close": `onClick` closes the window, and
// Escape presses it.
GameObject& CreateCloseButton(const WidgetFactory& widgets, GameObject& popup, Vec3 at,
                              std::function<void()> onClick);

// Closes a window at once: hidden now, so that no second touch reaches it in
// this frame, and destroyed whole at the end of the frame.
void CloseWindow(GameObject& window);

}  // namespace briskal
