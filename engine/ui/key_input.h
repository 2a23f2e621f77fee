#pragma once

#include <string_view>

namespace briskal {

class GameObject;
class PointerInput;
class Scene;

// Presses buttons for the keyboard, only where a click could press them: a key
// goes through the same hit test as a click at the button's centre, so a
// window over the button keeps the key from it, as it keeps the click.
class KeyInput {
 public:
  explicit KeyInput(PointerInput& pointers) noexcept : pointers_(pointers) {}

  // A click at the centre of the active object of that name; false when there
  // is none, or the click would reach other handlers.
  bool Click(std::string_view name);
  // The named button's long press, under the same condition.
  bool LongPress(std::string_view name);
  // A click on the cancel button of the topmost window that has one; false
  // when no window is open or a click could not reach that button.
  bool Cancel();

 private:
  bool Click(GameObject& object);

  PointerInput& pointers_;
};

// Whether a touch at the centre of `object` reaches its own handlers, with
// nothing above it taking the touch first.
[[nodiscard]] bool ReachableAtCentre(Scene& scene, const GameObject& object);

}  // namespace briskal
