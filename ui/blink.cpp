#include "ui/blink.h"

#include <cmath>
#include <string>

#include "engine/debug_log.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/image.h"
#include "platform/resources.h"
#include "ui/widget_defaults.h"

namespace briskal {
namespace {

// Reduced motion: the glow stands at this strength instead of fading in and out.
constexpr float kStillGlow = 0.6f;

}  // namespace

void Blink::startBlink(std::string_view sprite) {
  if (isBlinking) return;
  GameObject& glowObject = scene().CreateObject(std::string(kDefaultObjectName));
  auto& image = glowObject.AddComponent<Image>();
  image.sprite = resources_.LoadSprite(sprite);
  image.SetNativeSize();
  image.color = {1, 1, 1, 0};
  glowObject.SetParent(&gameObject());
  cover = &glowObject;
  coverId_ = glowObject.id();
  isBlinking = true;
}

void Blink::PauseBlink() {
  if (isPaused || !isBlinking) return;
  SetCoverAlpha(0);
  isPaused = true;
}

GameObject* Blink::glow() const noexcept {
  return cover && scene().IsAlive(coverId_) ? cover : nullptr;
}

void Blink::OnPointerDown(const PointerEvent&) {
  DebugLog::Message(gameObject().name());
  isPressHidden_ = isBlinking && !isPaused;
  PauseBlink();
}

void Blink::OnPointerUp(const PointerEvent&) {
  DebugLog::Message("MouseOver");
  if (isPressHidden_) isPaused = false;
  isPressHidden_ = false;
}

void Blink::OnUpdate() {
  if (!isBlinking || isPaused) return;
  if (scene().reducedMotion()) {
    SetCoverAlpha(kStillGlow);
    return;
  }
  // A triangle wave of period 1 s: 0 at every whole second of game time, 1 at every half.
  const double t = time().time;
  const double r = 2 * t - 2 * std::floor(t);
  SetCoverAlpha(static_cast<float>(1 - std::fabs(r - 1)));
}

void Blink::SetCoverAlpha(float alpha) const {
  if (GameObject* glowObject = glow())
    if (auto* image = glowObject->GetComponent<Image>()) image->color = {1, 1, 1, alpha};
}

}  // namespace briskal
