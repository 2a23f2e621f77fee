#include "reels/item.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/image.h"

namespace briskal {
namespace {

// A triangle wave: 0 at x = 0, 1 at x = 1, 0 again at x = 2, repeating every 2.
[[nodiscard]] float PingPong(float x) {
  const float r = std::clamp(x - 2.0f * std::floor(x / 2.0f), 0.0f, 2.0f);
  return 1.0f - std::fabs(r - 1.0f);
}

constexpr Color kGlowUnlit{1, 1, 1, 0};
constexpr Color kGlowLit{1, 1, 1, 1};

}  // namespace

void Item::RunEffect() {
  StopEffect();
  // Reduced motion: the glow is on from its first frame and stays still.
  GameObject& glow = makePicture_("Effect", "Images/item_" + std::to_string(type) + "_on",
                                  scene().reducedMotion() ? kGlowLit : kGlowUnlit);
  glow.SetParent(&gameObject());
  cover = glow.GetComponent<Image>();
  timerEffect = 0;
  isRunningEffect = true;
}

void Item::StopEffect() {
  if (!isRunningEffect) return;
  if (cover) scene().Destroy(cover->gameObject());
  cover = nullptr;
  gameObject().localScale = {REST_SCALE, REST_SCALE, REST_SCALE};
  timerEffect = 0;
  isRunningEffect = false;
}

void Item::OnUpdate() {
  if (!isRunningEffect) return;
  if (timerEffect > PULSE_TIME) {
    StopEffect();
    return;
  }
  timerEffect += time().deltaTime;
  // Four half-waves a second: full glow at a quarter second, gone again at a half.
  const float p = scene().reducedMotion() ? 0.0f : PingPong(4.0f * timerEffect);
  const float scale = REST_SCALE + 0.05f * p;
  gameObject().localScale = {scale, scale, 1};
  if (cover) cover->color = {1, 1, 1, scene().reducedMotion() ? 1.0f : p};
}

}  // namespace briskal
