#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/geometry.h"

namespace briskal {

class Button;
class GameObject;
class Overlay;

// A card over everything: a dimming backdrop that takes every touch beneath
// it, a panel for the card's contents and a close button. Destroying `root`
// takes the whole card away.
struct ModalCard {
  static constexpr Color kBackdrop{0, 0, 0, 0.72f};

  GameObject& root;
  GameObject& panel;  // contents are placed from its centre
  Button& close;
};

// Opens a card of `panelSize` on `layer`, brought in front of everything. The
// close button is the cross in the panel's top-right corner, or with a
// caption a captioned button on the panel's lower edge; it runs `onClose`,
// which decides what closing means.
ModalCard OpenModalCard(const Overlay& overlay, GameObject& layer, std::string name, Vec2 panelSize,
                        std::string_view closeCaption, std::function<void()> onClose);

}  // namespace briskal
