/*
 * Turns a point and a pointer id into calls on the handlers in the scene. Down, Move and Up each
 * run a hit test, climb from the hit to an object with an enabled handler, and pass the result
 * through Hover and Send. What each pointer pressed and hovers is kept between calls under its id,
 * so a release reaches the object that took the press. Handlers may change the scene while an
 * event is under way, so objects are remembered with their ids and looked up again before each
 * handler call.
 */
#include "engine/ui/pointer_input.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"

namespace briskal {
namespace {

// Moves the point into the object's own space, so rotated and scaled objects need only a plain
// rectangle test. The rectangle is centred on the origin and includes its edges: a width of 100
// takes x from -50 to 50.
bool Inside(const Affine2D& canvasFromLocal, Vec2 size, Vec2 canvas) {
  Affine2D localFromCanvas;
  if (!canvasFromLocal.Invert(localFromCanvas)) return false;
  const Vec2 p = localFromCanvas.Apply(canvas);
  return std::fabs(p.x) <= size.x / 2 && std::fabs(p.y) <= size.y / 2;
}

bool TakesTouches(const GameObject& object) {
  if (const auto* image = object.GetComponent<Image>())
    if (image->raycastTarget && image->enabled()) return true;
  if (const auto* text = object.GetComponent<Text>())
    if (text->raycastTarget && text->enabled()) return true;
  return false;
}

GameObject* HitIn(GameObject& object, const Affine2D& parentTransform, Vec2 canvas) {
  if (!object.activeSelf() || object.isDestroyed()) return nullptr;
  const Affine2D transform = parentTransform * object.LocalTransform();
  const bool inside = Inside(transform, object.size, canvas);
  // This must come before the children, since a miss here cuts off the whole subtree. Without a
  // mask, children lying outside their parent's rectangle can still be hit.
  if (const auto* mask = object.GetComponent<Mask>(); mask && mask->enabled() && !inside)
    return nullptr;
  const auto& children = object.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (GameObject* hit = HitIn(**it, transform, canvas)) return hit;
  return inside && TakesTouches(object) ? &object : nullptr;
}

PointerHandler* HandlerIn(const std::unique_ptr<Component>& component) {
  auto* handler = dynamic_cast<PointerHandler*>(component.get());
  return handler && component->isActiveAndEnabled() ? handler : nullptr;
}

// A list made up front, so Send does not iterate the object's component list while handlers run.
std::vector<PointerHandler*> HandlersOf(const GameObject& object) {
  std::vector<PointerHandler*> handlers;
  for (const auto& component : object.components())
    if (PointerHandler* handler = HandlerIn(component)) handlers.push_back(handler);
  return handlers;
}

}  // namespace

GameObject* PointerInput::HitTest(Vec2 canvas) const {
  const auto& top = scene_->root().children();
  // The walk starts below the root, so the root itself is never hit and its own transform is not
  // applied.
  for (auto it = top.rbegin(); it != top.rend(); ++it)
    if (GameObject* hit = HitIn(**it, Affine2D{}, canvas)) return hit;
  return nullptr;
}

GameObject* PointerInput::HandlerFor(GameObject* hit) noexcept {
  // Runs on every pointer move, so it only looks; Send lists the handlers.
  for (GameObject* o = hit; o; o = o->parent())
    if (std::any_of(o->components().begin(), o->components().end(), HandlerIn)) return o;
  return nullptr;
}

PointerInput::Ref PointerInput::RefTo(GameObject* object) noexcept {
  return object ? Ref{object, object->id()} : Ref{};
}

GameObject* PointerInput::Alive(const Ref& ref) const noexcept {
  // The id is checked before the pointer is followed, because the object may no longer exist. Keep
  // this order.
  if (!ref.object || !scene_->IsAlive(ref.id) || ref.object->isDestroyed()) return nullptr;
  return ref.object;
}

void PointerInput::Send(const Ref& target, Kind kind, const PointerEvent& event) {
  GameObject* object = Alive(target);
  if (!object) return;
  for (PointerHandler* handler : HandlersOf(*object)) {
    // A handler may destroy the object, and with it the handlers after it.
    if (!Alive(target)) return;
    switch (kind) {
      case Kind::kDown:
        handler->OnPointerDown(event);
        break;
      case Kind::kUp:
        handler->OnPointerUp(event);
        break;
      case Kind::kClick:
        handler->OnPointerClick(event);
        break;
      case Kind::kEnter:
        handler->OnPointerEnter(event);
        break;
      case Kind::kExit:
        handler->OnPointerExit(event);
        break;
    }
  }
}

void PointerInput::Hover(const Ref& target, Tracked& tracked, const PointerEvent& event) {
  if (target == tracked.hovered) return;
  // The new target is stored before any handler runs, and the old one is copied so that it can
  // still be told of the exit.
  const Ref left = tracked.hovered;
  tracked.hovered = target;
  Send(left, Kind::kExit, event);
  Send(target, Kind::kEnter, event);
}

void PointerInput::Down(Vec2 canvas, int pointerId) {
  const PointerEvent event{canvas, pointerId};
  const Ref target = RefTo(HandlerFor(HitTest(canvas)));
  Tracked& tracked = pointers_[pointerId];
  // A finger may land without a move before it, so the enter event is sent here, ahead of the down
  // event.
  Hover(target, tracked, event);
  tracked.pressed = target;
  Send(target, Kind::kDown, event);
}

void PointerInput::Move(Vec2 canvas, int pointerId) {
  Hover(RefTo(HandlerFor(HitTest(canvas))), pointers_[pointerId], {canvas, pointerId});
}

void PointerInput::Up(Vec2 canvas, int pointerId) {
  const PointerEvent event{canvas, pointerId};
  const Ref target = RefTo(HandlerFor(HitTest(canvas)));
  Tracked& tracked = pointers_[pointerId];
  const Ref pressed = tracked.pressed;
  tracked.pressed = {};
  Send(pressed, Kind::kUp, event);
  // The handler objects are compared, not the elements hit: pressing a button's label and
  // releasing over its picture still clicks the button.
  if (pressed.object && pressed == target) Send(pressed, Kind::kClick, event);
  // A lifted finger hovers nothing; the mouse stays where it is.
  if (pointerId != kMousePointerId) {
    Hover({}, tracked, event);
    pointers_.erase(pointerId);
  } else {
    // Hit-tests again, since the up and click handlers may have moved, hidden or destroyed what
    // was under the pointer.
    Hover(RefTo(HandlerFor(HitTest(canvas))), tracked, event);
  }
}

}  // namespace briskal
