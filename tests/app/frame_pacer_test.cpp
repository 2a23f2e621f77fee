#include "app/frame_pacer.h"

#include <gtest/gtest.h>

namespace briskal {
namespace {

// Feeds frames at `rate` that each take `work` seconds (plus whatever the
// pacer asks to sleep) and returns the seconds the pacer asked for at the last of them.
double RunFrames(FramePacer& pacer, double work, int frames, double& now, int rate = 60) {
  double wait = 0;
  for (int i = 0; i < frames; ++i) {
    now += work;
    wait = pacer.WaitAfterFrame(now, rate);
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

TEST(FramePacer, SleepsCutShortByInputNeverPushTheScheduleAhead) {
  FramePacer pacer;
  double now = 0;
  RunFrames(pacer, 0.002, 40, now);
  for (int i = 0; i < 100; ++i) {
    now += 0.001;
    (void)pacer.WaitAfterFrame(now, 60);  // an event woke it at once each time
  }
  EXPECT_LE(pacer.WaitAfterFrame(now + 0.001, 60), 1.0 / 60 + 1e-9);
}

TEST(FramePacer, HoldsTheTargetRateWhileAnythingMovesAndLessWhileAtMostSomethingFades) {
  EXPECT_EQ(FramePacer::RateAfter(FrameChange::kMotion, 60), 60);
  EXPECT_EQ(FramePacer::RateAfter(FrameChange::kFade, 60), FramePacer::kStillFrameRate);
  EXPECT_EQ(FramePacer::RateAfter(FrameChange::kNone, 60), FramePacer::kStillFrameRate);
  EXPECT_EQ(FramePacer::RateAfter(FrameChange::kFade, 20), 20) << "never above the target";
  EXPECT_LT(FramePacer::kStillFrameRate, 60);
}

TEST(FramePacer, FollowsARateThatChangesFromFrameToFrame) {
  FramePacer pacer;
  double now = 0;
  RunFrames(pacer, 0.002, 40, now);
  double start = now;
  RunFrames(pacer, 0.002, 30, now, 30);
  EXPECT_NEAR(now - start, 1.0, 0.05) << "30 still frames take a second";
  start = now;
  RunFrames(pacer, 0.002, 60, now);
  EXPECT_NEAR(now - start, 1.0, 0.05) << "then 60 moving ones";
}

}  // namespace
}  // namespace briskal
