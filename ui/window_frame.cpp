#include "ui/window_frame.h"

#include <utility>

#include "core/game_constants.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/cancel_button.h"
#include "engine/ui/view_fill.h"
#include "ui/palette.h"
#include "ui/place.h"
#include "ui/widget_defaults.h"
#include "ui/widget_factory.h"

namespace briskal {
namespace {

constexpr Color kDimmer{0, 0, 0, 0.5f};

}  // namespace

GameObject& CreateDimmer(const WidgetFactory& widgets, std::string_view name, GameObject& parent,
                         Vec2 canvas) {
  GameObject& dimmer = widgets.CreateImage(name, "", canvas, kDimmer, ImageType::kSliced);
  // Over the margins of a wide window too, as the background it dims.
  dimmer.AddComponent<ViewFill>();
  return Place(dimmer, parent, {0, 0, 0});
}

GameObject& CreatePopup(const WidgetFactory& widgets, GameObject& dimmer, Vec2 size) {
  return Place(widgets.CreateImage("Popup", "Images/popup_empty", size, ImageType::kSliced), dimmer,
               {0, 0, 0});
}

GameObject& CreateLoadingLabel(const WidgetFactory& widgets, GameObject& dimmer) {
  return Place(widgets.CreateLabel("Loading", COMMON_FONT, "Loading...", 45, kWhite,
                                Vec2{400, 100}, TextAnchor::kMiddleCenter, 1),
               dimmer, {0, 5, 0});
}

GameObject& CreateCloseButton(const WidgetFactory& widgets, GameObject& popup, Vec3 at,
                              std::function<void()> onClick) {
  GameObject& close =
      widgets.CreateButton("Close", "Images/bt_close", kNativeSize, std::move(onClick), "", "");
  close.AddComponent<CancelButton>();
  return Place(close, popup, at);
}

void CloseWindow(GameObject& window) {
  // Hiding first takes the window off the screen at once, whenever the destruction itself takes
  // effect.
  window.SetActive(false);
  window.scene().Destroy(window);
}

}  // namespace briskal
