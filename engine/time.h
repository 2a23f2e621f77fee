#pragma once

#include <cstdint>

namespace briskal {

// The one source of game time. Components read it; nothing reads the wall clock for motion.
struct Time {
  double time = 0;                 // game seconds since the scene started
  float deltaTime = 0;             // seconds of the current frame, after the stall cap
  float fixedDeltaTime = 0.005f;   // length of one fixed step
  float maximumDeltaTime = 0.25f;  // a longer frame counts as this long (caps the fixed catch-up)
  int targetFrameRate = 60;
  std::int64_t frameCount = 0;
};

}  // namespace briskal
