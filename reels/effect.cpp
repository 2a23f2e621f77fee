#include "reels/effect.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/image.h"

namespace briskal {
namespace {

constexpr float kStillAlpha = 0.8f;

}  // namespace

void Effect::RunEffect(const std::string& file) {
  GameObject& picture =
      makePicture_("Cover", file, Color{1, 1, 1, scene().reducedMotion() ? kStillAlpha : 0});
  picture.SetParent(&gameObject());
  pictures_.push_back(picture.id());
  cover = picture.GetComponent<Image>();
  timer = 0;
  isRunningEffect = true;
}

void Effect::StopEffect() {
  // An overlapping flash leaves its picture behind; it goes with the current one
  // rather than linger over the cover.
  for (const std::uint64_t id : pictures_) {
    if (!scene().IsAlive(id)) continue;
    for (const auto& child : gameObject().children()) {
      if (child->id() != id) continue;
      scene().DestroyImmediate(*child);
      break;
    }
  }
  pictures_.clear();
  cover = nullptr;
  timer = 0;
  isRunningEffect = false;
}

void Effect::OnUpdate() {
  if (!isRunningEffect) return;
  if (timer > duration * static_cast<float>(times)) {
    StopEffect();
    return;
  }
  timer += time().deltaTime;
  // Reduced motion: the flash picture stands still, lit, for the flash's time.
  const float alpha = scene().reducedMotion()
                          ? kStillAlpha
                          : std::clamp(duration / 2 - std::fabs(timer - duration / 2), 0.1f, 1.0f);
  // The cover is a scene object others can reach; never tint one already gone.
  if (cover && scene().IsAlive(pictures_.back())) cover->color = {1, 1, 1, alpha};
}

}  // namespace briskal
