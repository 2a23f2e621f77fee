/*
 * Steps a scene by whole frames of a sixtieth of a second.
 */
#pragma once

#include "engine/scene.h"

namespace briskal {

inline constexpr float kFrame = 1.0f / 60.0f;

inline void RunFrames(Scene& scene, int frames) {
  for (int i = 0; i < frames; ++i) scene.Step(kFrame);
}

}  // namespace briskal
