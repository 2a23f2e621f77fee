#include "platform/overlay/modal_card.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/cancel_button.h"
#include "engine/ui/view_fill.h"
#include "platform/overlay/overlay.h"

namespace briskal {
namespace {

// Serves as both the button's size and the caption's box, so the text shrinks to stay inside the
// button.
constexpr Vec2 kCaptionedClose{220, 70};
constexpr Color kCloseCaption{1, 1, 1, 1};
// The cross overlaps the panel's corner a little, as a sticker would.
constexpr float kCornerInset = 14;

}  // namespace

ModalCard OpenModalCard(const Overlay& overlay, GameObject& layer, std::string name, Vec2 panelSize,
                        std::string_view closeCaption, std::function<void()> onClose) {
  layer.SetAsLastSibling();
  GameObject& root =
      overlay.AddImage(layer, std::move(name), "", overlay.CanvasSize(), {}, ModalCard::kBackdrop);
  // Over the margins of a window of another shape too, as the game's own dimmers.
  root.AddComponent<ViewFill>();
  GameObject& panel = overlay.AddImage(root, "Panel", "Images/popup_empty", panelSize, {});
  const bool cross = closeCaption.empty();
  Button& close =
      cross ? overlay.AddButton(panel, "Close", "Images/bt_close", {},
                                {panelSize.x / 2 - kCornerInset, panelSize.y / 2 - kCornerInset, 0},
                                std::move(onClose))
            : overlay.AddButton(panel, "Close", "Images/bt_gray", kCaptionedClose,
                                {0, -panelSize.y / 2, 0}, std::move(onClose));
  if (!cross)
    overlay.AddLabel(close.gameObject(), "Caption", closeCaption, OverlayFont::kCaption, 34,
                     kCloseCaption, kCaptionedClose, {});
  // Escape backs out of the card as its close button does, when that counts.
  close.gameObject().AddComponent<CancelButton>();
  return {root, panel, close};
}

}  // namespace briskal
