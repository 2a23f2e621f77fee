#pragma once

#include <cstdint>
#include <string_view>

#include "engine/component.h"
#include "engine/geometry.h"

namespace briskal {

class Image;
class Text;

// Animates its own object: pops, pulses, shakes, tints, fills, moves, scales,
// fades and turns it. Each effect is a small state machine with its own state
// code; the frame update advances every running effect once, in a fixed order,
// so several can run at once. Operations chain: anim.Popup(0, 1, 1.2f).ShakeLoop(...).
class Animating : public Component {
 public:
  // One pop from the current scale up to mScale (at least bScale) and back to bScale, in 0.35 s
  // when it starts from 0.
  Animating& Popup(float delay, float bScale, float mScale);
  // Every period, a 0.5 s pulse: up to mScale, down to nScale, back to bScale.
  Animating& PopLoop(float period, float bScale, float mScale, float nScale, float delay);
  // Every period, a 0.5 s swing about z: to lAngle, over to rAngle, back to bAngle (degrees).
  Animating& ShakeLoop(float period, float bAngle, float lAngle, float rAngle, float delay);
  // Tints the "Image" or "Text" of the object from one colour to the other and back,
  // each leg taking two periods, until stopped.
  Animating& TintLoop(float period, Color a, Color b, std::string_view type, float delay);
  Animating& FillTo(float duration, float target, float delay);
  // The target is fixed at the call: moving the object meanwhile does not change it.
  Animating& MoveBy(float duration, Vec3 change, float delay);
  Animating& MoveTo(float duration, Vec3 target, float delay);
  Animating& ScaleTo(float duration, float scale, float delay);
  // Fades the "Image" of the object, or with any other type its text.
  Animating& FadeOut(float duration, std::string_view type, float delay);
  Animating& FadeTo(float duration, float alpha, std::string_view type, float delay);
  Animating& RotateBy(float duration, float degree, float delay);
  // Idles every effect; pending delays and loop periods carry on.
  Animating& Stop();
  // Ends this component, not its object, after `delay` seconds of game time.
  void DestroyAfter(float delay);

  std::int32_t state_tintloop = 0;

 protected:
  void OnUpdate() override;

 private:
  // What the routine Wait switches on once its delay is over.
  enum class Delayed { kMove, kPopLoop, kShakeLoop, kTintLoop, kRotateBy };
  // The image (1) or text (2) an effect acts on, null when it is gone.
  struct Graphic {
    Component* component = nullptr;
    Color* color = nullptr;
  };

  Routine Wait(float sec, Delayed type, std::int32_t value);
  Routine WaitNext(float period, Delayed type, std::int32_t value);
  void StartDelayed(Delayed type, std::int32_t value);

  void ServeDelayTimers(float dt);
  void UpdatePopup(float dt);
  void UpdatePopLoop(float dt);
  void UpdateTintLoop(float dt);
  void UpdateShakeLoop(float dt);
  void UpdateMove(float dt);
  void UpdateScaleTo(float dt);
  void UpdateFillTo(float dt);
  void UpdateFade(std::int32_t& state, float target, float dt);
  void UpdateRotateBy(float dt);

  [[nodiscard]] float CurrentScale() const noexcept;
  void SetScale(float s) const noexcept;
  void SetAngleZ(float z) const noexcept;
  [[nodiscard]] Image* LiveImage() const noexcept;
  [[nodiscard]] Text* LiveText() const noexcept;
  [[nodiscard]] Graphic GraphicFor(std::int32_t kind) const noexcept;

  float maxSpeed = 5;
  float maxScale = 1.2f;
  float minScale = 0.9f;
  float baseScale = 1;
  float rightAngle = 30;
  float leftAngle = -30;
  float baseAngle = 0;
  float moveSpeed = 100;
  Vec3 moveTarget;
  float scaleSpeed = 1;
  float scaleTarget = 0;
  float fadeSpeed = 1;
  float fadeTarget = 0;
  float fillSpeed = 1;
  float fillTarget = 0;
  float rotateDuration = 1;
  float baseDegree = 0;
  float targetDegree = 360;
  Color aColor{0, 0, 0, 0};
  Color bColor{0, 0, 0, 0};

  std::int32_t state_popup = 0;
  std::int32_t state_poploop = 0;
  std::int32_t state_shakeloop = 0;
  // state_tintloop is public, above.
  std::int32_t state_move = 0;
  std::int32_t state_scaleto = 0;
  std::int32_t state_fadeout = 0;
  std::int32_t state_fadeto = 0;
  std::int32_t state_fillto = 0;
  std::int32_t state_rotateby = 0;

  float period_poploop = 0;
  float period_shakeloop = 0;
  float period_tintloop = 0;
  float angle_timer = 0;  // one timer serves the shake and the rotation

  Image* image = nullptr;
  Text* text = nullptr;

  float timer_popup_delay = 0;
  float timer_scaleto_delay = 0;
  float timer_fillto_delay = 0;
  float timer_fadeout_image_delay = 0;
  float timer_fadeout_text_delay = 0;
  float timer_fadeto_image_delay = 0;
  float timer_fadeto_text_delay = 0;
};

}  // namespace briskal
