#include "ui/window_frame.h"

#include "core/game.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/view_fill.h"

namespace briskal {
namespace {

constexpr Color kDimmer{0, 0, 0, 0.5f};

}  // namespace

GameObject& CreateDimmer(Game& game, std::string_view name, GameObject& parent) {
  GameObject& dimmer =
      game.CreateImage(name, "", Vec2{game.W_WIDTH, game.W_HEIGHT}, kDimmer, ImageType::kSliced);
  // Over the margins of a wide window too, as the background it dims.
  dimmer.AddComponent<ViewFill>();
  Place(dimmer, parent, {0, 0, 0});
  return dimmer;
}

void Place(GameObject& child, GameObject& parent, Vec3 at) {
  child.SetParent(&parent);
  child.localPosition = at;
}

void CloseWindow(GameObject& window) {
  window.SetActive(false);
  window.scene().Destroy(window);
}

}  // namespace briskal
