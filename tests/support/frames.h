#pragma once

// Frames of a scene without the game: 60 a second, as the fixture steps them.

#include "engine/scene.h"

namespace briskal::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

inline void RunFrames(Scene& scene, int frames) {
  for (int i = 0; i < frames; ++i) scene.Step(kFrame);
}

}  // namespace briskal::testing
