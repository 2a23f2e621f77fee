#pragma once

#include "platform/render/frame_change.h"

namespace briskal {

// Holds the frame rate down to the target without burning a core. While the
// display's vertical sync already paces the frames it waits for nothing; when
// presenting returns at once (no sync, or a driver that ignores it) it
// sleeps out the rest of each frame, keeping to a steady schedule.
class FramePacer {
 public:
  // Seconds to sleep now that a frame has been presented at `now` (seconds on
  // a steady clock); at most one frame's period, as input may cut a sleep short.
  [[nodiscard]] double WaitAfterFrame(double now, int targetFrameRate) noexcept;

  // The rate to hold after a frame that changed the screen so: the target
  // while anything moves, a lower one while at most colours fade. A glow
  // fading once a second looks as smooth at it, and input wakes the loop
  // at once whatever the rate.
  [[nodiscard]] static int RateAfter(FrameChange change, int targetFrameRate) noexcept;
  static constexpr int kStillFrameRate = 30;

 private:
  static constexpr int kProbeFrames = 30;

  double lastFrame_ = -1;
  double probed_ = 0;  // seconds between the probe frames
  int probeCount_ = 0;
  bool synced_ = false;
  bool known_ = false;  // whether the probe has decided
  double next_ = -1;    // when the next frame is due
};

}  // namespace briskal
