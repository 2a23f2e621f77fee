#pragma once

#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/sprite.h"

namespace briskal {

class Image;

enum class ButtonTransition { kColorTint, kSpriteSwap };

// Runs its click actions, in the order added, on a press and release inside it
// while interactable; shows press feedback on its target image. A button with
// a long press runs that instead when the press is held long enough: the
// release then clicks nothing.
class Button : public Component, public PointerHandler {
 public:
  using Action = std::function<void()>;

  Image* targetGraphic = nullptr;
  ButtonTransition transition = ButtonTransition::kColorTint;
  SpritePtr pressedSprite;
  SpritePtr disabledSprite;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  void AddOnClick(Action action) { onClick_.push_back(std::move(action)); }
  void RemoveAllOnClick() noexcept { onClick_.clear(); }
  // Held `seconds` with the pointer over it (since the press, or since it
  // last came back over the button), the press runs `action`.
  void SetLongPress(float seconds, Action action);
  // The long press at once, as a hold would run it; false when there is none
  // or the button is not interactable.
  bool LongPress();
  [[nodiscard]] bool interactable() const noexcept { return interactable_; }
  void SetInteractable(bool interactable);
  // Held down with the pointer still over it.
  [[nodiscard]] bool isPressed() const noexcept { return pressed_ && inside_; }

  // The picture and tint the target shows now, given its normal picture.
  [[nodiscard]] SpritePtr CurrentSprite(const SpritePtr& normal) const;
  [[nodiscard]] Color CurrentTint() const noexcept;

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerClick(const PointerEvent&) override;
  void OnPointerEnter(const PointerEvent&) override;
  void OnPointerExit(const PointerEvent&) override;

 protected:
  void OnStart() override { ApplyFeedback(); }
  // Fields such as `transition` may be changed freely; the target follows each frame.
  void OnUpdate() override;

 private:
  void ApplyFeedback();

  std::vector<Action> onClick_;
  Action longPress_;
  float longPressSeconds_ = 0;
  double pressedAt_ = 0;      // game time of the press
  bool longPressed_ = false;  // this press ran the long press
  bool interactable_ = true;
  bool pressed_ = false;
  bool inside_ = false;
};

}  // namespace briskal
