#include "app/frame_pacer.h"

#include <gtest/gtest.h>

namespace briskal {
namespace {

// Feeds frames that each take `work` seconds (plus whatever the pacer asks to
// sleep) and returns the seconds the pacer asked for at the last of them.
double RunFrames(FramePacer& pacer, double work, int frames, double& now) {
  double wait = 0;
  for (int i = 0; i < frames; ++i) {
    now += work;
    wait = pacer.WaitAfterFrame(now, 60);
    now += wait;
  }
  return wait;
}

TEST(FramePacer, SleepsOutTheFrameWhenPresentingDoesNotWait) {
  FramePacer pacer;
  double now = 100;
  RunFrames(pacer, 0.002, 40, now);
  const double start = now;
  RunFrames(pacer, 0.002, 60, now);
  EXPECT_NEAR(now - start, 1.0, 0.02);  // 60 frames take a second, not 0.12 s
}

TEST(FramePacer, LeavesTheVerticalSyncToPaceAlone) {
  FramePacer pacer;
  double now = 0;
  EXPECT_EQ(RunFrames(pacer, 1.0 / 60, 100, now), 0);
}

TEST(FramePacer, ASlowFrameBringsNoBurstOfShortOnes) {
  FramePacer pacer;
  double now = 0;
  RunFrames(pacer, 0.002, 40, now);
  now += 0.5;  // a stall
  const double wait = pacer.WaitAfterFrame(now, 60);
  EXPECT_NEAR(wait, 1.0 / 60, 1e-9);
}

}  // namespace
}  // namespace briskal
