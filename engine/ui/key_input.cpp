/*
 * Turns keys into presses: finds an object by name or the topmost cancel mark, hit-tests its
 * centre, then sends pointer down and up there. A long press passes the same test but runs on the
 * button directly, without pointer events.
 */
#include "engine/ui/key_input.h"

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/cancel_button.h"
#include "engine/ui/pointer_input.h"

namespace briskal {
namespace {

Vec2 CentreOf(const GameObject& object) {
  return object.WorldTransform().Apply({0, 0});
}

// The last active cancel button in drawing order: the one of the window on top.
GameObject* TopmostCancel(GameObject& parent) {
  GameObject* topmost = nullptr;
  for (const auto& child : parent.children()) {
    if (!child->activeSelf() || child->isDestroyed()) continue;
    if (const auto* mark = child->GetComponent<CancelButton>(); mark && mark->enabled())
      topmost = child.get();
    // A mark below a child beats the child's own, being drawn later.
    if (GameObject* above = TopmostCancel(*child)) topmost = above;
  }
  return topmost;
}

}  // namespace

bool ReachableAtCentre(Scene& scene, const GameObject& object) {
  const PointerInput probe(scene);
  // The touch may land on a child, such as a label, whose events this object handles.
  return PointerInput::HandlerFor(probe.HitTest(CentreOf(object))) == &object;
}

bool KeyInput::Click(std::string_view name) {
  GameObject* object = pointers_.scene().Find(name);
  return object && Click(*object);
}

bool KeyInput::Click(GameObject& object) {
  if (!ReachableAtCentre(pointers_.scene(), object)) return false;
  // One point serves both events, so a handler moving the object cannot shift the release.
  const Vec2 at = CentreOf(object);
  pointers_.Down(at, kKeyPointerId);
  pointers_.Up(at, kKeyPointerId);
  return true;
}

bool KeyInput::LongPress(std::string_view name) {
  GameObject* object = pointers_.scene().Find(name);
  if (!object || !ReachableAtCentre(pointers_.scene(), *object)) return false;
  auto* button = object->GetComponent<Button>();
  return button && button->LongPress();
}

bool KeyInput::Cancel() {
  GameObject* cancel = TopmostCancel(pointers_.scene().root());
  return cancel && Click(*cancel);
}

}  // namespace briskal
