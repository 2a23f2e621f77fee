#include "app/frame_pacer.h"

#include <algorithm>

namespace briskal {

double FramePacer::WaitAfterFrame(double now, int targetFrameRate) noexcept {
  const double period = 1.0 / std::max(1, targetFrameRate);
  if (!known_) {
    // The first frames run unpaced, to see whether presenting waits for the display.
    if (lastFrame_ >= 0) probed_ += now - lastFrame_;
    lastFrame_ = now;
    if (++probeCount_ <= kProbeFrames) return 0;
    known_ = true;
    // Frames that took most of a period on their own were held by the sync.
    synced_ = probed_ / kProbeFrames > period * 0.75;
  }
  if (synced_) return 0;
  if (next_ < 0 || now - next_ > period) next_ = now;  // fell behind: no catch-up burst
  // Woken early (input comes in while it waits), it never runs ahead either.
  next_ = std::min(next_ + period, now + period);
  return std::max(0.0, next_ - now);
}

int FramePacer::RateAfter(FrameChange change, int targetFrameRate) noexcept {
  return change == FrameChange::kMotion ? targetFrameRate
                                        : std::min(targetFrameRate, kStillFrameRate);
}

}  // namespace briskal
