#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/geometry.h"
#include "engine/ui/pointer_events.h"

namespace briskal {

class GameObject;
class Scene;

// Routes pointer input, already in canvas units, to the scene's elements: the
// topmost element that takes touches is hit, and the event goes to the nearest
// object at or above it with an enabled PointerHandler.
class PointerInput {
 public:
  explicit PointerInput(Scene& scene) noexcept : scene_(&scene) {}

  [[nodiscard]] Scene& scene() const noexcept { return *scene_; }

  void Down(Vec2 canvas, int pointerId = kMousePointerId);
  void Move(Vec2 canvas, int pointerId = kMousePointerId);
  void Up(Vec2 canvas, int pointerId = kMousePointerId);

  // The topmost active element under the point that takes touches, or null:
  // later siblings before earlier ones, children before their parent, nothing
  // outside a mask's rectangle from below that mask.
  [[nodiscard]] GameObject* HitTest(Vec2 canvas) const;
  // The object whose handlers receive a touch on `hit`; null when none has any.
  [[nodiscard]] static GameObject* HandlerFor(GameObject* hit) noexcept;

 private:
  // An object kept with its id: one destroyed while the finger is down is simply gone.
  struct Ref {
    GameObject* object = nullptr;
    std::uint64_t id = 0;
    friend bool operator==(const Ref&, const Ref&) = default;
  };
  struct Tracked {
    Ref pressed;
    Ref hovered;
  };
  enum class Kind { kDown, kUp, kClick, kEnter, kExit };

  [[nodiscard]] static Ref RefTo(GameObject* object) noexcept;
  [[nodiscard]] GameObject* Alive(const Ref& ref) const noexcept;
  void Send(const Ref& target, Kind kind, const PointerEvent& event);
  void Hover(const Ref& target, Tracked& tracked, const PointerEvent& event);

  Scene* scene_;
  std::unordered_map<int, Tracked> pointers_;
};

}  // namespace briskal
