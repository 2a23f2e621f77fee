/*
 * Runs visual effects on one object by stepping its scale, position, angle, colour or fill a
 * little in every frame. A call stores the targets and a speed, then starts its effect by setting
 * a state code, where 0 means idle. Delays are kept in two ways: pop, scale, fill and fades count
 * a timer down in OnUpdate, while moves, loops and rotation wait in a coroutine. Related effects
 * share fields, such as the scale limits of Popup and PopLoop or the fadeSpeed of both fades, so
 * the latest call sets the values for both.
 */
#include "ui/animating.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace briskal {
namespace {

// Colours this close (squared, summed over the channels) count as equal.
constexpr float kArrived = 9.9999994e-11f;

// Out, over and back take 0.15 + 0.2 + 0.15 = 0.5 s, the length of one swing.
constexpr float kShakeOut = 0.15f;  // base to left, and right back to base
constexpr float kShakeOver = 0.2f;  // left to right

// Change per second that covers `amount` in `duration`. A duration of zero or
// less arrives at once instead of dividing by zero (an unmoving amount stays 0,
// never NaN).
[[nodiscard]] float Rate(float amount, float duration) noexcept {
  if (duration > 0) return amount / duration;
  if (amount == 0) return 0;
  // The sign is kept, so a drop from 1 to 0 in no time gives minus infinity; scale, fill and fade
  // take the magnitude when they step.
  return std::copysign(std::numeric_limits<float>::infinity(), amount);
}

[[nodiscard]] float Lerp(float p, float q, float t) noexcept {
  // Clamping t holds the value at q when the last frame overshoots the duration.
  return p + (q - p) * std::clamp(t, 0.0f, 1.0f);
}

[[nodiscard]] float SquaredDistance(Vec3 p, Vec3 q) noexcept {
  const Vec3 d = p - q;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

// Counts a delay down; true in the frame it runs out.
[[nodiscard]] bool Expired(float& timer, float dt) noexcept {
  // Zero means not armed, so a timer fires once: 0.01 left with a frame of 0.016 returns true and
  // resets it to 0, and later frames return false.
  if (timer <= 0) return false;
  timer -= dt;
  if (timer > 0) return false;
  timer = 0;
  return true;
}

// A timer-served start: at once for a delay of zero or less, else when the timer runs out.
void Arm(float delay, float& timer, std::int32_t& state, std::int32_t value) noexcept {
  // With a real delay the state is left alone, so an effect already running goes on until the
  // timer runs out. Arming again replaces the pending delay.
  if (delay <= 0) {
    timer = 0;
    state = value;
  } else {
    timer = delay;
  }
}

}  // namespace

Animating& Animating::Popup(float delay, float bScale, float mScale) {
  baseScale = bScale;
  maxScale = std::max(mScale, bScale);
  // The path from 0 up to maxScale and back to bScale is 2 * maxScale - bScale long. For Popup(0,
  // 1, 1.2f) that is 1.4 in 0.35 s, a speed of 4: 0.3 s up and 0.05 s back.
  maxSpeed = (2 * maxScale - bScale) / 0.35f;
  Arm(delay, timer_popup_delay, state_popup, 1);
  return *this;
}

Animating& Animating::PopLoop(float period, float bScale, float mScale, float nScale, float delay) {
  minScale = std::min(nScale, bScale);
  baseScale = bScale;
  period_poploop = period;
  maxScale = std::max(mScale, bScale);
  // One pulse, base to max to min to base, covers 2 * (max - min) and lasts 0.5 s.
  maxSpeed = (maxScale + (maxScale - minScale) - minScale) * 2;
  StartRoutine(Wait(delay, Delayed::kPopLoop, 1));
  return *this;
}

Animating& Animating::ShakeLoop(float period, float bAngle, float lAngle, float rAngle,
                                float delay) {
  period_shakeloop = period;
  // Keeps rightAngle <= baseAngle <= leftAngle, so left is the larger angle. A lAngle below the
  // base is raised to it, and that leg then stands still.
  rightAngle = std::min(rAngle, bAngle);
  leftAngle = std::max(lAngle, bAngle);
  baseAngle = bAngle;
  StartRoutine(Wait(delay, Delayed::kShakeLoop, 1));
  return *this;
}

Animating& Animating::TintLoop(float period, Color a, Color b, std::string_view type, float delay) {
  period_tintloop = period;
  aColor = a;
  bColor = b;
  // The value passed on, 1 for an image and 2 for a text, becomes the state code and later tells
  // GraphicFor what to tint. With another type, or without the component, no tint is started.
  if (type == "Image") {
    image = gameObject().GetComponent<Image>();
    if (image) StartRoutine(Wait(delay, Delayed::kTintLoop, 1));
  } else if (type == "Text") {
    text = gameObject().GetComponent<Text>();
    if (text) StartRoutine(Wait(delay, Delayed::kTintLoop, 2));
  }
  return *this;
}

Animating& Animating::FillTo(float duration, float target, float delay) {
  image = gameObject().GetComponent<Image>();
  if (!image) return *this;
  fillTarget = std::clamp(target, 0.0f, 1.0f);
  // The speed comes from the fill at the time of the call, not at the end of the delay. If the
  // fill changes in between, the duration changes with it.
  fillSpeed = Rate(fillTarget - image->fillAmount, duration);
  Arm(delay, timer_fillto_delay, state_fillto, 1);
  return *this;
}

Animating& Animating::MoveBy(float duration, Vec3 change, float delay) {
  moveSpeed = Rate(change.Length(), duration);
  // Taken from the present position, so a second MoveBy issued halfway through a move adds its
  // change to the halfway point, not to the first target.
  moveTarget = gameObject().localPosition + change;
  StartRoutine(Wait(delay, Delayed::kMove, 1));
  return *this;
}

Animating& Animating::MoveTo(float duration, Vec3 target, float delay) {
  moveSpeed = Rate((target - gameObject().localPosition).Length(), duration);
  moveTarget = target;
  StartRoutine(Wait(delay, Delayed::kMove, 1));
  return *this;
}

Animating& Animating::ScaleTo(float duration, float scale, float delay) {
  scaleTarget = scale;
  // Current minus target, so growing from 1 to 2 in 1 s stores -1; UpdateScaleTo uses only the
  // magnitude.
  scaleSpeed = Rate(CurrentScale() - scale, duration);
  // At once it runs beside a pop; delayed, its start stops the pops (see ServeDelayTimers).
  Arm(delay, timer_scaleto_delay, state_scaleto, 1);
  return *this;
}

Animating& Animating::FadeOut(float duration, std::string_view type, float delay) {
  if (type == "Image") {
    image = gameObject().GetComponent<Image>();
    if (!image) return *this;
    // FadeTo writes the same fadeSpeed, so starting one fade while the other runs re-times both.
    fadeSpeed = Rate(image->color.a, duration);
    Arm(delay, timer_fadeout_image_delay, state_fadeout, 1);
  } else {
    text = gameObject().GetComponent<Text>();
    if (!text) return *this;
    fadeSpeed = Rate(text->color.a, duration);
    Arm(delay, timer_fadeout_text_delay, state_fadeout, 2);
  }
  return *this;
}

Animating& Animating::FadeTo(float duration, float alpha, std::string_view type, float delay) {
  fadeTarget = alpha;
  if (type == "Image") {
    image = gameObject().GetComponent<Image>();
    if (!image) return *this;
    fadeSpeed = Rate(alpha - image->color.a, duration);
    Arm(delay, timer_fadeto_image_delay, state_fadeto, 1);
  } else {
    text = gameObject().GetComponent<Text>();
    if (!text) return *this;
    fadeSpeed = Rate(alpha - text->color.a, duration);
    Arm(delay, timer_fadeto_text_delay, state_fadeto, 2);
  }
  return *this;
}

Animating& Animating::RotateBy(float duration, float degree, float delay) {
  rotateDuration = duration;
  targetDegree = degree;  // the turn; made absolute when the rotation starts
  StartRoutine(Wait(delay, Delayed::kRotateBy, 1));
  return *this;
}

Animating& Animating::Stop() {
  // Clearing the codes freezes the object as it is: scale, angle, position and colours are not put
  // back to their base values.
  state_popup = 0;
  state_poploop = 0;
  state_shakeloop = 0;
  state_tintloop = 0;
  state_move = 0;
  state_scaleto = 0;
  state_fadeout = 0;
  state_fadeto = 0;
  state_fillto = 0;
  state_rotateby = 0;
  return *this;
}

void Animating::DestroyAfter(float delay) {
  scene().Destroy(*this, delay);
}

Routine Animating::Wait(float sec, Delayed type, std::int32_t value) {
  // A delay of zero or less starts at once, as the timer-served effects do.
  if (sec > 0) co_await briskal::Wait(sec);
  StartDelayed(type, value);
}

// Waits before it sets the code, because StartDelayed has already begun the first round; rounds
// thus start at 0, one period, two periods and so on. A period under 0.5 s sends an unfinished
// pulse or swing back to its first leg.
Routine Animating::WaitNext(float period, Delayed type, std::int32_t value) {
  // Re-arms forever; the engine's wait lasts at least a frame, so a period of 0 cannot spin.
  for (;;) {
    co_await briskal::Wait(period);
    if (type == Delayed::kPopLoop) state_poploop = value;
    if (type == Delayed::kShakeLoop) state_shakeloop = value;
  }
}

void Animating::StartDelayed(Delayed type, std::int32_t value) {
  switch (type) {
    case Delayed::kMove:
      // A move can therefore reveal an object that was inactive until its delay ended.
      gameObject().SetActive(true);
      state_move = value;
      break;
    case Delayed::kPopLoop:
      // A pop and a pulse both write the scale, so the pulse ends a pop in progress.
      state_popup = 0;
      state_poploop = value;
      StartRoutine(WaitNext(period_poploop, type, value));
      break;
    case Delayed::kShakeLoop:
      angle_timer = 0;
      state_shakeloop = value;
      StartRoutine(WaitNext(period_shakeloop, type, value));
      break;
    case Delayed::kTintLoop:
      state_tintloop = value;
      break;
    case Delayed::kRotateBy: {
      state_rotateby = value;
      angle_timer = 0;
      // Brings the starting angle into 0 to 360 without changing how the object looks. From -90,
      // fmod leaves -90 and the correction makes it 270; a turn of 180 then ends at 450, which
      // keeps the direction and full length of the turn.
      float z = std::fmod(gameObject().localRotation, 360.0f);
      if (z < 0) z += 360;
      baseDegree = z;
      targetDegree = baseDegree + targetDegree;
      break;
    }
  }
}

void Animating::OnUpdate() {
  const float dt = time().deltaTime;
  // Runs before the updates, so an effect whose delay ends in this frame also takes its first step
  // in it.
  ServeDelayTimers(dt);
  // This order is part of the behaviour: effects writing the same property
  // each read the previous write, and the last one shows.
  UpdatePopup(dt);
  UpdatePopLoop(dt);
  UpdateTintLoop(dt);
  UpdateShakeLoop(dt);
  UpdateMove(dt);
  UpdateScaleTo(dt);
  UpdateFillTo(dt);
  UpdateFade(state_fadeout, 0, dt);
  UpdateFade(state_fadeto, fadeTarget, dt);
  UpdateRotateBy(dt);
}

void Animating::ServeDelayTimers(float dt) {
  if (Expired(timer_popup_delay, dt)) state_popup = 1;
  if (Expired(timer_scaleto_delay, dt)) {
    // Both pops write the scale too and would pull against the new target, so they are idled here.
    state_scaleto = 1;
    state_popup = 0;
    state_poploop = 0;
  }
  if (Expired(timer_fillto_delay, dt)) state_fillto = 1;
  if (Expired(timer_fadeout_image_delay, dt)) state_fadeout = 1;
  if (Expired(timer_fadeout_text_delay, dt)) state_fadeout = 2;
  if (Expired(timer_fadeto_image_delay, dt)) state_fadeto = 1;
  if (Expired(timer_fadeto_text_delay, dt)) state_fadeto = 2;
}

void Animating::UpdatePopup(float dt) {
  // Reduced motion: a pop shows its object at rest at once.
  if (state_popup != 0 && scene().reducedMotion()) {
    SetScale(baseScale);
    state_popup = 0;
  }
  // Code 1 grows to maxScale, -1 shrinks to baseScale, and 0 is idle.
  if (state_popup > 0) {
    SetScale(StepToward(CurrentScale(), maxScale, maxSpeed * dt));
    if (CurrentScale() >= maxScale) state_popup = -1;
  } else if (state_popup < 0) {
    SetScale(StepToward(CurrentScale(), baseScale, maxSpeed * dt));
    if (CurrentScale() <= baseScale) state_popup = 0;
  }
}

void Animating::UpdatePopLoop(float dt) {
  // Reduced motion: a pulse keeps its object at rest.
  if (state_poploop != 0 && scene().reducedMotion()) {
    SetScale(baseScale);
    state_poploop = 0;
  }
  // The legs run 1 (to maxScale), -1 (to minScale), -2 (to baseScale), then 0 until WaitNext sets
  // the code to 1 again.
  if (state_poploop >= 1) {
    SetScale(StepToward(CurrentScale(), maxScale, maxSpeed * dt));
    if (CurrentScale() >= maxScale) state_poploop = -1;
  } else if (state_poploop == -1) {
    SetScale(StepToward(CurrentScale(), minScale, maxSpeed * dt));
    if (CurrentScale() <= minScale) state_poploop = -2;
  } else if (state_poploop == -2) {
    SetScale(StepToward(CurrentScale(), baseScale, maxSpeed * dt));
    if (CurrentScale() >= baseScale) state_poploop = 0;
  }
}

void Animating::UpdateTintLoop(float dt) {
  if (state_tintloop == 0) return;
  // The sign of the code gives the direction, positive towards bColor and negative towards aColor,
  // and its size gives the kind of graphic. A text tint thus alternates between 2 and -2.
  const std::int32_t kind = state_tintloop > 0 ? state_tintloop : -state_tintloop;
  const Graphic graphic = GraphicFor(kind);
  if (!graphic.color) {
    state_tintloop = 0;
    return;
  }
  const Color& target = state_tintloop > 0 ? bColor : aColor;
  Color c = *graphic.color;
  float arrived = 0;
  for (float Color::*channel : {&Color::r, &Color::g, &Color::b, &Color::a}) {
    // Every channel's step is sized so that all of them arrive together.
    const float step =
        Rate(std::fabs(bColor.*channel - aColor.*channel), period_tintloop) * 0.5f * dt;
    c.*channel = StepToward(c.*channel, target.*channel, step);
  }
  *graphic.color = c;
  for (float Color::*channel : {&Color::r, &Color::g, &Color::b, &Color::a}) {
    const float d = graphic.color->*channel - target.*channel;
    arrived += d * d;
  }
  if (arrived < kArrived) state_tintloop = -state_tintloop;
}

void Animating::UpdateShakeLoop(float dt) {
  const auto leg = [&](float from, float to, float length, std::int32_t next) {
    angle_timer += dt;
    SetAngleZ(Lerp(from, to, angle_timer / length));
    // Time beyond the end of a leg is dropped, not carried over: at 0.156 s the first leg shows
    // leftAngle exactly once and the next starts from 0.
    if (angle_timer >= length) {
      state_shakeloop = next;
      angle_timer = 0;
    }
  };
  if (state_shakeloop >= 1)
    leg(baseAngle, leftAngle, kShakeOut, -1);
  else if (state_shakeloop == -1)
    leg(leftAngle, rightAngle, kShakeOver, -2);
  else if (state_shakeloop == -2)
    leg(rightAngle, baseAngle, kShakeOut, 0);
}

void Animating::UpdateMove(float dt) {
  if (state_move < 1) return;
  GameObject& object = gameObject();
  object.localPosition = StepToward(object.localPosition, moveTarget, moveSpeed * dt);
  // The limit is on the squared distance, so the move ends within about 0.00001 units of the
  // target.
  if (SquaredDistance(object.localPosition, moveTarget) < kArrived) state_move = 0;
}

void Animating::UpdateScaleTo(float dt) {
  if (state_scaleto < 1) return;
  SetScale(StepToward(CurrentScale(), scaleTarget, std::fabs(scaleSpeed) * dt));
  if (CurrentScale() == scaleTarget) state_scaleto = 0;
}

void Animating::UpdateFillTo(float dt) {
  if (state_fillto < 1) return;
  Image* target = LiveImage();
  if (!target) {
    state_fillto = 0;
    return;
  }
  target->fillAmount = StepToward(target->fillAmount, fillTarget, std::fabs(fillSpeed) * dt);
  if (target->fillAmount == fillTarget) state_fillto = 0;
}

// Serves both fades through the state reference. When both run on one graphic, the fade-to is
// stepped second and so has the last word on the alpha.
void Animating::UpdateFade(std::int32_t& state, float target, float dt) {
  if (state == 0) return;
  const Graphic graphic = GraphicFor(state);
  if (!graphic.color) {
    state = 0;
    return;
  }
  // Repeated in every frame of the fade, so a graphic disabled meanwhile is switched on again,
  // even when fading out.
  graphic.component->SetEnabled(true);
  // By magnitude for both fades: the shared speed may have been re-timed by a
  // fade-to downwards, and a negative step would push the alpha away forever.
  float& alpha = graphic.color->a;
  alpha = StepToward(alpha, target, std::fabs(fadeSpeed) * dt);
  if (alpha == target) state = 0;
}

void Animating::UpdateRotateBy(float dt) {
  if (state_rotateby < 1) return;
  angle_timer += dt;
  // A duration of zero or less gives t = 1 and shows the final angle in the first frame, without
  // dividing by it.
  const float t = rotateDuration > 0 ? angle_timer / rotateDuration : 1;
  SetAngleZ(Lerp(baseDegree, targetDegree, t));
  if (angle_timer >= rotateDuration) {
    // Any code below 1 counts as idle here, so -1 marks a finished turn.
    state_rotateby = -1;
    angle_timer = 0;
  }
}

float Animating::CurrentScale() const noexcept {
  // The x axis stands for all three, as SetScale writes them equal; an object scaled unevenly
  // becomes uniform at the first step.
  return gameObject().localScale.x;
}

void Animating::SetScale(float s) const noexcept {
  gameObject().localScale = {s, s, s};
}

void Animating::SetAngleZ(float z) const noexcept {
  gameObject().localRotation = z;
}

Image* Animating::LiveImage() const noexcept {
  // The stored pointer is only compared with the component the object has now, never followed
  // before they match, so a removed or replaced image yields null.
  return image && gameObject().GetComponent<Image>() == image ? image : nullptr;
}

Text* Animating::LiveText() const noexcept {
  return text && gameObject().GetComponent<Text>() == text ? text : nullptr;
}

Animating::Graphic Animating::GraphicFor(std::int32_t kind) const noexcept {
  if (kind == 1)
    if (Image* g = LiveImage()) return {g, &g->color};
  if (kind == 2)
    if (Text* g = LiveText()) return {g, &g->color};
  // An empty result tells the tint and the fades that their graphic is gone, and they set their
  // own state to 0.
  return {};
}

}  // namespace briskal
