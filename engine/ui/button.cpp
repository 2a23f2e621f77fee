#include "engine/ui/button.h"

#include <utility>

#include "engine/time.h"
#include "engine/ui/image.h"

namespace briskal {

void Button::SetInteractable(bool interactable) {
  interactable_ = interactable;
  if (!interactable) pressed_ = false;
  ApplyFeedback();
}

SpritePtr Button::CurrentSprite(const SpritePtr& normal) const {
  if (transition != ButtonTransition::kSpriteSwap) return normal;
  if (!interactable_) return disabledSprite ? disabledSprite : normal;
  if (isPressed()) return pressedSprite ? pressedSprite : normal;
  return normal;
}

Color Button::CurrentTint() const noexcept {
  if (transition != ButtonTransition::kColorTint) return {};
  if (!interactable_) return disabledColor;
  return isPressed() ? pressedColor : normalColor;
}

void Button::SetLongPress(float seconds, Action action) {
  longPressSeconds_ = seconds;
  longPress_ = std::move(action);
}

bool Button::LongPress() {
  if (!longPress_ || !interactable_ || !isActiveAndEnabled()) return false;
  // A copy: the action may replace it.
  const Action action = longPress_;
  action();
  return true;
}

void Button::OnUpdate() {
  if (isPressed() && longPress_ && !longPressed_ &&
      time().time - pressedAt_ >= static_cast<double>(longPressSeconds_)) {
    longPressed_ = true;
    LongPress();
  }
  ApplyFeedback();
}

void Button::ApplyFeedback() {
  if (!targetGraphic) return;
  SpritePtr shown = CurrentSprite(targetGraphic->sprite);
  targetGraphic->overrideSprite = shown == targetGraphic->sprite ? nullptr : std::move(shown);
  targetGraphic->tint = CurrentTint();
}

void Button::OnPointerDown(const PointerEvent&) {
  if (!interactable_) return;
  pressed_ = true;
  inside_ = true;
  longPressed_ = false;
  pressedAt_ = time().time;
  ApplyFeedback();
}

void Button::OnPointerUp(const PointerEvent&) {
  pressed_ = false;
  ApplyFeedback();
}

void Button::OnPointerClick(const PointerEvent&) {
  if (!interactable_ || !isActiveAndEnabled() || longPressed_) return;
  // An action may close the window this button sits in, or add more actions:
  // run the list as it was at the click, touching nothing of this button after.
  const std::vector<Action> actions = onClick_;
  for (const Action& action : actions)
    if (action) action();
}

void Button::OnPointerEnter(const PointerEvent&) {
  inside_ = true;
  // A hold counts while the pointer stays over the button.
  pressedAt_ = time().time;
  ApplyFeedback();
}

void Button::OnPointerExit(const PointerEvent&) {
  inside_ = false;
  ApplyFeedback();
}

}  // namespace briskal
