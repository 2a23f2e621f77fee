/*
 * Drives a reel through building, spinning, braking, nudging and hurrying, and checks its motion
 * one fixed step at a time. A counter that steps before the reel and a probe that steps after it
 * bracket each step, while the reel's callbacks append to a shared list of reports. Which list
 * entry is on the payline depends on what came before: entry 1 after InitReel, entry 2 after a
 * stop, and entry 1 again after a nudge up by one. Entry 0 is the lowest cell, and a cell leaving
 * the bottom moves to the end of the list.
 */
#include "reels/reel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/pay_rules.h"
#include "reels/item.h"
#include "tests/reels/fake_pictures.h"
#include "tests/support/frames.h"
#include "tests/support/log_capture.h"

namespace briskal {
namespace {

using testing::kFrame;
using testing::RunFrames;

// A frame of 1/60 s holds 3.33 of these steps, so three or four fall into each frame.
constexpr float kStep = 0.005f;
constexpr float kNear = 1e-3f;

// Counts fixed steps and watches them. The counter is made before the reel, so
// it numbers the step the reel is in; the probe after it sees each step's result.
class StepProbe : public Component {
 public:
  // Runs after the count has gone up, so a callback reads the number of the step it is in.
  std::function<void()> onStep;
  int steps = 0;

 protected:
  void OnFixedUpdate() override {
    ++steps;
    if (onStep) onStep();
  }
};

struct Report {
  enum Kind { kBroke, kStopped, kAdjusted } kind;
  // Only a kBroke report carries a gap, the cells still to pass; the other kinds store 0.
  int gap;
  int reel;
  int step;
};

class ReelTest : public ::testing::Test {
 protected:
  // Builds "Reel_<i>" showing `shift` on the payline, its probe and its reports.
  Reel& Build(int i = 0, int shift = 0) {
    counter = &scene.CreateObject("Step Counter").AddComponent<StepProbe>();
    GameObject& object = scene.CreateObject("Reel_" + std::to_string(i));
    object.size = {200, 200};
    Reel& built = object.AddComponent<Reel>(pictures.Maker());
    built.InitReel(i, REEL_STRIPS[static_cast<std::size_t>(i)], shift);
    // The callbacks read the counter through the fixture when they fire, so after a second Build
    // they number steps by the newest counter. The report list is shared too, and a test that
    // builds or spins repeatedly has to clear it between rounds.
    built.SetCallback(
        [this](int gap, int tag) {
          reports.push_back({Report::kBroke, gap, tag, counter->steps});
        },
        [this](int tag) {
          reports.push_back({Report::kStopped, 0, tag, counter->steps});
        },
        [this](int tag) {
          reports.push_back({Report::kAdjusted, 0, tag, counter->steps});
        });
    probe = &scene.CreateObject("Probe").AddComponent<StepProbe>();
    reel = &built;
    return built;
  }

  // Takes a place in the list, not a position on the strip; the cell found there changes with
  // every wrap.
  [[nodiscard]] float Y(std::size_t entry) const {
    return reel->items()[entry]->gameObject().localPosition.y;
  }
  [[nodiscard]] int Shown(std::size_t entry) const { return reel->items()[entry]->GetIndex(); }

  // Runs frames until `done` or the time limit; false on the limit.
  bool RunUntil(const std::function<bool()>& done, float limitSeconds = 20) {
    // The condition is tested before each frame, so one that already holds costs no frame. It is
    // not tested between the steps of a frame, so up to three more steps may follow the one that
    // met it.
    for (int f = 0; f < static_cast<int>(limitSeconds * 60); ++f) {
      if (done()) return true;
      scene.Step(kFrame);
    }
    return done();
  }
  [[nodiscard]] std::vector<Report> Of(Report::Kind kind) const {
    std::vector<Report> found;
    for (const Report& r : reports)
      if (r.kind == kind) found.push_back(r);
    return found;
  }

  // The strip in cyclic order, as the list must always hold it.
  void ExpectCyclicOrder() const {
    const auto& items = reel->items();
    // The strip closes on itself: after position 29 comes (29 + 1) % 30 = 0.
    for (std::size_t k = 1; k < items.size(); ++k)
      ASSERT_EQ(items[k]->GetIndex(), (items[k - 1]->GetIndex() + 1) % REEL_LENGTH) << k;
  }
  // After a stop: cell k at (0, (k - 2) * 80, 0), exactly.
  void ExpectStandingLayout() const {
    const auto& items = reel->items();
    for (std::size_t k = 0; k < items.size(); ++k) {
      const Vec3 p = items[k]->gameObject().localPosition;
      // Compared without tolerance, because a stop has to put the cells on exact places and not
      // leave the rounding of many small steps behind. Entry 0 is then at -160 and entry 2 on the
      // payline at 0.
      ASSERT_EQ(p, (Vec3{0, (static_cast<float>(k) - 2) * Reel::ITEM_HEIGHT, 0})) << k;
    }
  }

  Scene scene;
  FakePictures pictures{scene};
  const testing::LogCapture log;
  std::vector<Report> reports;
  Reel* reel = nullptr;
  StepProbe* counter = nullptr;
  StepProbe* probe = nullptr;
};

TEST_F(ReelTest, ConstantsGiveTheSpeedsOfTheMotion) {
  // With cells 80 high, top speed passes one in 80 / 2666.67 = 0.03 s. The acceleration adds
  // 5333.33 * 0.005 = 26.67 per step, the approach speed is two cells a second, and a nudge covers
  // its cell in 80 / 266.67 = 0.3 s.
  EXPECT_FLOAT_EQ(Reel::TOP_SPEED, 2666.6667f);
  EXPECT_FLOAT_EQ(Reel::ACCELERATION, 5333.3335f);
  EXPECT_FLOAT_EQ(Reel::APPROACH_SPEED, 160.0f);
  EXPECT_FLOAT_EQ(Reel::NUDGE_SPEED, 266.66666f);
}

TEST_F(ReelTest, InitReelBuildsOneCellPerPositionWithShiftOnThePayline) {
  Build(0, 0);
  const auto& items = reel->items();
  ASSERT_EQ(items.size(), 30u);
  EXPECT_THAT(log.lines(), ::testing::ElementsAre("Items: 30"));

  // The list begins one cell below the payline, so with shift 0 its first entry is the strip's
  // last position, 29.
  EXPECT_EQ(items[0]->gameObject().name(), "Reel_0_29");
  EXPECT_EQ(Y(0), -80);
  EXPECT_EQ(items[0]->type, SYMBOL_BLANK);
  EXPECT_EQ(items[1]->gameObject().name(), "Reel_0_0");
  EXPECT_EQ(Y(1), 0);
  EXPECT_EQ(items[1]->type, SYMBOL_WILD_X3);

  ASSERT_EQ(pictures.requests.size(), 30u);
  // The picture follows the symbol, not the position: position 29 holds a blank and asks for
  // item_0, while position 0 holds type 1 and asks for item_1.
  EXPECT_EQ(pictures.requests[0].file, "Images/item_0");
  EXPECT_EQ(pictures.requests[1].file, "Images/item_1");
  EXPECT_EQ(pictures.requests[1].color, (Color{1, 1, 1, 1}));
  for (std::size_t k = 0; k < items.size(); ++k) {
    const GameObject& cell = items[k]->gameObject();
    EXPECT_EQ(cell.parent(), &reel->gameObject());
    EXPECT_EQ(cell.localPosition, (Vec3{0, (static_cast<float>(k) - 1) * 80, 0}));
    EXPECT_EQ(cell.localScale, (Vec3{0.95f, 0.95f, 0.95f}));
    EXPECT_EQ(cell.size, FakePictures::kNativeSize);
    EXPECT_EQ(items[k]->type, REEL_STRIPS[0][static_cast<std::size_t>(items[k]->GetIndex())]);
  }
  ExpectCyclicOrder();
  EXPECT_FALSE(reel->isSpinning);
  EXPECT_FALSE(reel->isAdjusting);
  EXPECT_EQ(reel->index(), 0);
  EXPECT_EQ(reel->adjust(), 0);
}

TEST_F(ReelTest, InitReelPutsShiftOnThePaylineWithItsNeighbours) {
  struct Case {
    int reel, shift, below, line, above;
  };
  // The last two cases lie outside the strip and are taken round it: -1 becomes 29 and 31 becomes
  // 1. Shifts 29 and 0 put the seam between 29 and 0 just above and just below the payline.
  for (const Case c : {Case{0, 5, 4, 5, 6}, Case{1, 29, 28, 29, 0}, Case{2, 0, 29, 0, 1},
                       Case{1, -1, 28, 29, 0}, Case{2, 31, 0, 1, 2}}) {
    SCOPED_TRACE(c.shift);
    Build(c.reel, c.shift);
    EXPECT_EQ(Shown(0), c.below);
    EXPECT_EQ(Shown(1), c.line);
    EXPECT_EQ(Y(1), 0);
    EXPECT_EQ(Shown(2), c.above);
    EXPECT_EQ(reel->items()[1]->gameObject().name(),
              "Reel_" + std::to_string(c.reel) + "_" + std::to_string(c.line));
    EXPECT_EQ(reel->index(), c.reel);
    ExpectCyclicOrder();
  }
}

TEST_F(ReelTest, FreeRunKeepsTopSpeedForEverAndPassesTheStripEveryNineTenths) {
  Build();
  int wraps = 0;
  int topFrom = -1;
  int slower = 0;
  const Item* bottom = reel->items().front();
  probe->onStep = [&] {
    // A new first entry means that the lowest cell has gone to the top. One comparison per step
    // misses nothing, since a step at top speed moves 2666.67 * 0.005 = 13.3, far less than a
    // cell.
    if (reel->items().front() != bottom) ++wraps, bottom = reel->items().front();
    if (topFrom < 0 && reel->speed == Reel::TOP_SPEED) topFrom = probe->steps;
    // Exact equality is intended: once reached, the speed has to be held at the limit itself, with
    // no drift over a minute of steps.
    if (topFrom >= 0 && reel->speed != Reel::TOP_SPEED) ++slower;
  };
  reel->SpinReel(0);
  RunFrames(scene, 60 * 60);
  EXPECT_TRUE(reel->isSpinning);
  EXPECT_GT(topFrom, 0);
  EXPECT_EQ(slower, 0);
  EXPECT_TRUE(reports.empty());
  ExpectCyclicOrder();
  for (std::size_t k = 1; k < reel->items().size(); ++k)
    ASSERT_NEAR(Y(k) - Y(k - 1), 80, kNear) << k;

  // At top speed one cell passes every 6 steps (0.03 s), the strip every 180 (0.9 s).
  const int before = wraps;
  RunFrames(scene, 54 * 10);  // 9 s
  EXPECT_EQ(wraps - before, 300);
}

TEST_F(ReelTest, StartKicksUpThenTurnsDownAtStep23AndReachesTopSpeedAtStep123) {
  Build();
  std::vector<float> speeds;
  std::vector<float> payline;  // y of the cell that stood on the payline
  const Item* first = reel->items()[1];
  probe->onStep = [&] {
    // Steps before the run begins are left out, so index 0 is the first step that moves the reel
    // and index s belongs to step s + 1.
    if (!reel->isSpinning) return;
    speeds.push_back(reel->speed);
    payline.push_back(first->gameObject().localPosition.y);
  };
  reel->SpinReel(0);
  RunFrames(scene, 60);
  ASSERT_GE(speeds.size(), 123u);
  EXPECT_FLOAT_EQ(speeds[0], -600 + 26.666668f);
  // Negative speed moves the strip up. Each step adds 26.67 to the -600 it starts from, which
  // gives -13.3 after 22 steps and +13.3 after 23.
  for (std::size_t s = 0; s < 22; ++s) {
    ASSERT_LT(speeds[s], 0) << s + 1;
    ASSERT_GT(payline[s], s == 0 ? 0 : payline[s - 1]) << "moves up at step " << s + 1;
  }
  EXPECT_GT(speeds[22], 0);  // step 23
  EXPECT_LT(payline[22], payline[21]);
  // After 122 steps the sum is -600 + 3253.3 = 2653.3, still short of the top; step 123 would give
  // 2680 and is cut to 2666.67.
  EXPECT_LT(speeds[121], Reel::TOP_SPEED);  // step 122
  EXPECT_EQ(speeds[122], Reel::TOP_SPEED);  // step 123, 0.615 s
}

TEST_F(ReelTest, SpinReelStartsAfterItsDelayAndClearsAStaleStopAtOnce) {
  Build();
  reel->StopReel(0, 12);
  RunFrames(scene, 1);
  ASSERT_EQ(reel->stop(), 12);
  reel->SpinReel(0.5f);
  // The old stop is dropped in the call itself, not when the delay ends; left in place, it could
  // halt the new run.
  EXPECT_EQ(reel->stop(), -1);
  RunFrames(scene, 29);  // 0.5 s since the call
  EXPECT_FALSE(reel->isSpinning);
  RunFrames(scene, 1);
  EXPECT_TRUE(reel->isSpinning);
  // The reel starts after the fixed steps of this frame, so no step has yet added to the starting
  // speed.
  EXPECT_EQ(reel->speed, Reel::START_SPEED);
}

TEST_F(ReelTest, BrakeWhileStillWaitingToStartCountsFromEntryTwo) {
  // Shift 9 leaves position 10 on list entry 2; the stop is 7.
  Build(0, 9);
  ASSERT_EQ(Shown(2), 10);
  int wraps = 0;
  const Item* bottom = reel->items().front();
  probe->onStep = [&] {
    if (reel->items().front() != bottom) ++wraps, bottom = reel->items().front();
  };
  reel->SpinReel(0.5f);
  reel->StopReel(0.1f, 7);
  ASSERT_TRUE(RunUntil([&] { return !Of(Report::kStopped).empty(); }));
  ASSERT_EQ(Of(Report::kBroke).size(), 1u);
  // The brake falls due at 0.1 s, while the reel stands until 0.5 s. Entry 2 still shows 10, so
  // the way to 7 leads round the strip: (7 - 10 + 30) % 30 = 27.
  EXPECT_EQ(Of(Report::kBroke)[0].gap, 27);
  EXPECT_EQ(Of(Report::kBroke)[0].reel, 0);
  EXPECT_EQ(wraps, 27);
  EXPECT_EQ(Shown(2), 7);
  ExpectStandingLayout();
}

// Runs frames until the reel is at top speed and a cell has just wrapped in the
// last step of a frame: the next frame's routines then see the same list entry 2.
void RunToFreshWrap(Scene& scene, Reel& reel, StepProbe& probe) {
  int wrapStep = -1;
  const Item* bottom = reel.items().front();
  probe.onStep = [&] {
    if (reel.items().front() != bottom) wrapStep = probe.steps, bottom = reel.items().front();
  };
  for (int f = 0; f < 600; ++f) {
    scene.Step(kFrame);
    // A cell passes every six steps and a frame holds at most four, so straight after a wrap the
    // next frame cannot bring another. A test can therefore read entry 2 now and rely on it when
    // its brake applies in that frame.
    if (reel.speed == Reel::TOP_SPEED && wrapStep == probe.steps) break;
  }
  // The callback refers to local variables of this function and must not outlive them.
  probe.onStep = nullptr;
}

TEST_F(ReelTest, BrakeWithTheStopAlreadyOnEntryTwoSnapsOnTheNextStep) {
  Build();
  reel->SpinReel(0);
  RunToFreshWrap(scene, *reel, *probe);
  const int onLine = Shown(2);
  reel->StopReel(0, onLine);
  RunFrames(scene, 1);
  ASSERT_EQ(Of(Report::kBroke).size(), 1u);
  EXPECT_EQ(Of(Report::kBroke)[0].gap, 0);
  // The brake applies after this frame's fixed steps, so the snap has to wait for the first step
  // of the next frame, which is why the step numbers below differ by exactly one.
  ASSERT_TRUE(Of(Report::kStopped).empty());
  RunFrames(scene, 1);
  ASSERT_EQ(Of(Report::kStopped).size(), 1u);
  EXPECT_EQ(Of(Report::kStopped)[0].step, Of(Report::kBroke)[0].step + 1);
  EXPECT_EQ(Shown(2), onLine);
  ExpectStandingLayout();
}

TEST_F(ReelTest, EveryStopLeavesTheStopPositionOnThePaylineAndTheCellsAtRest) {
  struct Case {
    int shift;
    int stop;
    float brakeDelay;  // after SpinReel(0)
    int nudgeBefore;   // a nudge of the previous spin still on the reel
  };
  // The brakes fall before the run has reached top speed at 0.615 s as well as after it. Stops lie
  // ahead, beyond the seam at 29, or on the very position the reel started from, and two cases
  // begin on a reel that a nudge has left one cell off.
  const Case cases[] = {
      {0, 0, 0.0f, 0}, {0, 7, 0.6f, 0}, {12, 15, 0.73f, 0}, {3, 29, 0.87f, 0}, {29, 1, 2.0f, 0},
      {5, 6, 0.2f, 0}, {5, 5, 1.1f, 0}, {0, 20, 0.6f, 1},   {8, 2, 0.9f, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "stop " << c.stop << " at " << c.brakeDelay);
    reports.clear();
    Build(0, c.shift);
    if (c.nudgeBefore != 0) {
      reel->StartAdjust(c.nudgeBefore);
      ASSERT_TRUE(RunUntil([&] { return !Of(Report::kAdjusted).empty(); }));
    }
    int wraps = 0;
    std::optional<int> wrapsAtBrake;
    std::optional<int> lineAtBrake;
    const Item* bottom = reel->items().front();
    probe->onStep = [&] {
      if (reel->items().front() != bottom) ++wraps, bottom = reel->items().front();
    };
    reel->SpinReel(0);
    reel->StopReel(c.brakeDelay, c.stop);
    // Replaces the callback set by Build, so that the wraps so far and the cell on entry 2 are
    // recorded at the moment the gap is worked out. Read after the frame, they could already
    // belong to a later step.
    reel->OnReelBroke = [&](int gap, int tag) {
      reports.push_back({Report::kBroke, gap, tag, counter->steps});
      wrapsAtBrake = wraps;
      lineAtBrake = Shown(2);
    };
    ASSERT_TRUE(RunUntil([&] { return !Of(Report::kStopped).empty(); }));
    ASSERT_EQ(Of(Report::kBroke).size(), 1u);
    const int gap = Of(Report::kBroke)[0].gap;
    // Adding 30 keeps the difference from going negative: with 1 on entry 2 and the stop at 0, the
    // gap is (0 - 1 + 30) % 30 = 29.
    EXPECT_EQ(gap, (c.stop - *lineAtBrake + 30) % 30);
    EXPECT_EQ(wraps - *wrapsAtBrake, gap) << "cells passed after the brake";
    EXPECT_EQ(Shown(2), c.stop);
    EXPECT_FALSE(reel->isSpinning);
    EXPECT_EQ(reel->stop(), -1);
    // The nudged cases start with an offset of one cell, which the new spin has to clear or the
    // stop would be a cell out.
    EXPECT_EQ(reel->adjust(), 0);
    ExpectStandingLayout();
    ExpectCyclicOrder();

    // A further second shows that the stop is reported once and that the cells stay where they
    // were put.
    RunFrames(scene, 60);
    EXPECT_EQ(Of(Report::kStopped).size(), 1u);
    ExpectStandingLayout();
    // The probe's callback refers to variables of this pass through the loop, so the probe is
    // destroyed, and a frame run, while they still exist.
    scene.Destroy(reel->gameObject());
    scene.Destroy(probe->gameObject());
    scene.Destroy(counter->gameObject());
    RunFrames(scene, 1);
  }
}

TEST_F(ReelTest, BrakeSlowsOnlyOverTheLastTwoCells) {
  Build();
  // Cells still to go as the step begins, and the speed the step ran at.
  std::vector<std::pair<int, float>> speedByRemaining;
  // The counter steps before the reel, so it sees the cells to go before the move; the probe then
  // fills in the speed the reel used for that same step.
  counter->onStep = [&] {
    if (reel->isSpinning && reel->stop() >= 0)
      speedByRemaining.emplace_back((reel->stop() - Shown(2) + 30) % 30, 0.0f);
  };
  probe->onStep = [&] {
    if (!speedByRemaining.empty()) speedByRemaining.back().second = reel->speed;
  };
  reel->SpinReel(0);
  reel->StopReel(1.0f, 4);
  ASSERT_TRUE(RunUntil([&] { return !Of(Report::kStopped).empty(); }));
  float previous = Reel::TOP_SPEED;
  for (const auto& [remaining, speed] : speedByRemaining) {
    if (remaining == 0) continue;  // the snap keeps the speed
    if (remaining >= 3) {
      ASSERT_EQ(speed, Reel::TOP_SPEED) << remaining;
    } else {
      // The comparison starts from top speed, so even the first step with two cells to go must be
      // slower, and each one after it slower again without falling below the approach speed.
      ASSERT_LT(speed, previous) << remaining;
      ASSERT_GE(speed, Reel::APPROACH_SPEED);
      previous = speed;
    }
  }
}

TEST_F(ReelTest, StartAdjustNudgesAStandingReelUpOneCellAndReportsAfterThreeTenths) {
  Build(1, 0);
  reel->SpinReel(0);
  reel->StopReel(0.7f, 14);
  ASSERT_TRUE(RunUntil([&] { return !Of(Report::kStopped).empty(); }));
  const int stepsAtStart = counter->steps;
  // Begins with the resting height, so that the first difference covers the first step of the
  // nudge.
  std::vector<float> bottomY{Y(0)};
  probe->onStep = [&] {
    if (reel->isAdjusting) bottomY.push_back(Y(0));
  };
  reel->StartAdjust(1);
  EXPECT_TRUE(reel->isAdjusting);
  EXPECT_EQ(reel->adjust(), 1);
  ASSERT_TRUE(RunUntil([&] { return !Of(Report::kAdjusted).empty(); }, 2));

  const Report done = Of(Report::kAdjusted)[0];
  EXPECT_EQ(done.reel, 1);
  // Sixty steps of 266.67 * 0.005 = 1.333 add up to one cell of 80.
  EXPECT_EQ(done.step - stepsAtStart, 60);  // 0.3 s
  for (std::size_t s = 1; s < bottomY.size(); ++s)
    ASSERT_NEAR(bottomY[s] - bottomY[s - 1], Reel::NUDGE_SPEED * kStep, kNear) << s;
  EXPECT_FALSE(reel->isAdjusting);
  // The nudge also ends on exact places. Entry 0 has risen from -160 to -80, which brings entry 1
  // to the payline.
  for (std::size_t k = 0; k < reel->items().size(); ++k)
    ASSERT_EQ(Y(k), (static_cast<float>(k) - 1) * 80) << k;

  RunFrames(scene, 30);
  EXPECT_EQ(Of(Report::kAdjusted).size(), 1u);
}

TEST_F(ReelTest, StartAdjustOnASpinningReelIsIgnored) {
  Build();
  reel->SpinReel(0);
  RunFrames(scene, 10);
  reel->StartAdjust(1);
  EXPECT_FALSE(reel->isAdjusting);
  EXPECT_EQ(reel->adjust(), 0);
  reel->StopReel(0, 3);
  ASSERT_TRUE(RunUntil([&] { return !Of(Report::kStopped).empty(); }));
  // The extra second shows that the refused nudge was dropped and not kept back until the reel
  // stood still.
  RunFrames(scene, 60);
  EXPECT_TRUE(Of(Report::kAdjusted).empty());
  ExpectStandingLayout();
}

TEST_F(ReelTest, RowEffectsPulseOnlyAStandingReelAndFollowTheNudge) {
  Build(0, 0);
  reel->SpinReel(0);
  reel->StopReel(0.7f, 10);
  ASSERT_TRUE(RunUntil([&] { return !Of(Report::kStopped).empty(); }));

  struct Case {
    int row;
    int entry;
  };
  // On a stopped reel the row is counted from entry 2, so row r is entry r + 2; row -1 is the cell
  // below the payline.
  for (const Case c : {Case{0, 2}, Case{-1, 1}, Case{1, 3}}) {
    reel->RunEffect(c.row);
    EXPECT_TRUE(reel->items()[static_cast<std::size_t>(c.entry)]->isRunningEffect) << c.row;
    reel->StopEffect(c.row);
    EXPECT_FALSE(reel->items()[static_cast<std::size_t>(c.entry)]->isRunningEffect) << c.row;
  }

  // After a nudge up by one the payline shows list entry 1.
  reel->StartAdjust(1);
  // StartAdjust marks the reel as adjusting within the call, so a pulse asked for straight
  // afterwards is already refused.
  reel->RunEffect(0);
  EXPECT_FALSE(reel->items()[1]->isRunningEffect) << "no pulse while adjusting";
  ASSERT_TRUE(RunUntil([&] { return !Of(Report::kAdjusted).empty(); }));
  reel->RunEffect(0);
  EXPECT_TRUE(reel->items()[1]->isRunningEffect);
  EXPECT_EQ(Y(1), 0);

  // Starting the run ends the payline pulse; a running reel starts none.
  reel->SpinReel(0);
  RunFrames(scene, 1);
  EXPECT_FALSE(reel->items()[1]->isRunningEffect);
  reel->RunEffect(0);
  for (const Item* item : reel->items()) ASSERT_FALSE(item->isRunningEffect);
}

TEST_F(ReelTest, OddInputNeverCrashes) {
  Build();
  // Rows this far out fall outside the list at either end and have to be ignored, not used as an
  // index.
  reel->RunEffect(40);
  reel->StopEffect(-40);
  reel->SetCallback(nullptr, nullptr, nullptr);
  reel->SpinReel(0);
  reel->StopReel(0.7f, -3);  // no stop: runs on
  RunFrames(scene, 120);
  EXPECT_TRUE(reel->isSpinning);
  reel->StopReel(0, 8);
  // With the callbacks set to null no report can arrive, so the wait looks at the reel's own flag.
  ASSERT_TRUE(RunUntil([&] { return !reel->isSpinning; }));
  EXPECT_EQ(Shown(2), 8);

  // An empty strip logs its count and stands on a stop at once.
  GameObject& object = scene.CreateObject("Reel_9");
  Reel& empty = object.AddComponent<Reel>(pictures.Maker());
  // With no cells there is no entry 2 to compare with the stop and no length to count round, so
  // each call below must get by without touching the list.
  empty.InitReel(9, {}, 3);
  EXPECT_EQ(log.lines().back(), "Items: 0");
  int stopped = 0;
  empty.SetCallback(
      nullptr, [&](int) { ++stopped; }, nullptr);
  empty.SpinReel(0);
  empty.StopReel(0, 0);
  empty.RunEffect(0);
  empty.StartAdjust(2);
  RunFrames(scene, 10);
  EXPECT_EQ(stopped, 1);
}

TEST_F(ReelTest, ASecondInitReelReplacesTheCells) {
  Build(0, 0);
  reel->InitReel(0, REEL_STRIPS[0], 4);
  // The replaced cells leave the child list only once a frame has run; counted before that, they
  // could still be among the children.
  RunFrames(scene, 1);
  EXPECT_EQ(reel->gameObject().children().size(), 30u);
  EXPECT_EQ(Shown(1), 4);
}

// The drawn strip at 60 frames a second: every frame the same distance on, though
// three or four fixed steps fall into a frame. The steps' own positions are those
// of a reel stepped one fixed step per frame, from the first step that moves it.
TEST_F(ReelTest, DrawnStripAdvancesEvenlyEveryFrameAndTheStepsKeepTheirPositions) {
  Build();
  std::vector<float> stepped;
  probe->onStep = [&] {
    if (reel->isSpinning) stepped.push_back(reel->items()[1]->gameObject().localPosition.y);
  };
  reel->SpinReel(0);

  Scene reference;
  FakePictures referencePictures{reference};
  GameObject& other = reference.CreateObject("Reel_0");
  Reel& referenceReel = other.AddComponent<Reel>(referencePictures.Maker());
  referenceReel.InitReel(0, REEL_STRIPS[0], 0);
  std::vector<float> expected;
  StepProbe& referenceProbe = reference.CreateObject("Probe").AddComponent<StepProbe>();
  referenceProbe.onStep = [&] {
    if (referenceReel.isSpinning)
      expected.push_back(referenceReel.items()[1]->gameObject().localPosition.y);
  };
  referenceReel.SpinReel(0);

  // One cell followed round the strip; a wrap moves it up by the strip's height.
  const GameObject& cell = reel->items()[10]->gameObject();
  constexpr float kStrip = 30 * Reel::ITEM_HEIGHT;
  RunFrames(scene, 60);  // past the start: top speed from 0.615 s
  ASSERT_EQ(reel->speed, Reel::TOP_SPEED);
  float last = cell.drawnPosition().y;
  std::vector<float> advances;
  for (int frame = 0; frame < 120; ++frame) {
    scene.Step(kFrame);
    float advance = last - cell.drawnPosition().y;
    // Downward movement counts as positive. On a wrap the cell rises by 2400, so an advance of
    // 44.4 first reads as -2355.6, and adding the strip's height restores it.
    if (advance < 0) advance += kStrip;
    advances.push_back(advance);
    last = cell.drawnPosition().y;
  }
  // The fixed steps alone would move the strip by 40 in some frames and 53.3 in others. The drawn
  // position has to even this out to 2666.67 / 60 = 44.4 in every frame.
  for (float advance : advances) ASSERT_NEAR(advance, Reel::TOP_SPEED * kFrame, 0.01f);

  while (expected.size() < stepped.size()) reference.Step(kStep);
  // Cuts off steps the reference has taken beyond the reel under test, so that the lists compare
  // one to one. They must match exactly: smoothing the drawn position may not feed back into the
  // steps.
  expected.resize(stepped.size());
  EXPECT_EQ(stepped, expected);
}

// The cells still to pass before the stop, after each fixed step, until the reel stops.
std::vector<int> CellsToGoUntilStopped(Scene& scene, Reel& reel, StepProbe& probe) {
  std::vector<int> toGo;
  probe.onStep = [&] {
    // The stop is cleared when the reel comes to rest, so the step that snaps adds no entry. With
    // the stop at 2 and 28 on entry 2, the count is (2 - 28 + 30) % 30 = 4.
    if (reel.stop() >= 0)
      toGo.push_back((reel.stop() - reel.items()[2]->GetIndex() + REEL_LENGTH) % REEL_LENGTH);
  };
  for (int f = 0; f < 600 && reel.isSpinning; ++f) scene.Step(kFrame);
  probe.onStep = nullptr;
  return toGo;
}

// Steps in which more than one cell went by: skips.
int Skips(const std::vector<int>& toGo, int before) {
  int skips = 0;
  for (const int cells : toGo) {
    // The count drops by one when a cell passes normally, so a larger drop, such as 20 to 6, is a
    // skip. A rise, as from 0 to 29 when the stop cell itself goes by, is not counted.
    if (before - cells > 1) ++skips;
    before = cells;
  }
  return skips;
}

TEST_F(ReelTest, AHurriedFastReelBrakesNowAndSkipsAheadToLeaveItsLeadBeforeTheStop) {
  Build();
  reel->SpinReel(0);
  RunFrames(scene, 60);
  ASSERT_EQ(reel->speed, Reel::TOP_SPEED);
  const int stop = (Shown(2) + 20) % REEL_LENGTH;  // 20 cells ahead, and a brake 5 s away
  reel->StopReel(5.0f, stop);
  reel->Hurry(6);
  ASSERT_EQ(Of(Report::kBroke).size(), 1u) << "the waiting brake applies at once";
  EXPECT_EQ(Of(Report::kBroke)[0].gap, 20);

  const std::vector<int> toGo = CellsToGoUntilStopped(scene, *reel, *probe);
  ASSERT_FALSE(toGo.empty());
  // One step turns the strip by whole cells; the last six pass as cells do.
  EXPECT_EQ(Skips(toGo, 20), 1);
  // The step that skips to six cells may let an ordinary cell pass as well, so five is also right.
  EXPECT_LE(toGo.front(), 6) << "the skip comes with the first step";
  EXPECT_GE(toGo.front(), 5);
  EXPECT_EQ(Shown(2), stop);
  EXPECT_LE(Of(Report::kStopped)[0].step - Of(Report::kBroke)[0].step, 60) << "within 0.3 s";
  ExpectCyclicOrder();
  ExpectStandingLayout();

  // Runs beyond the five seconds first asked for, when the original brake would have come due.
  RunFrames(scene, 60 * 6);
  EXPECT_EQ(Of(Report::kBroke).size(), 1u) << "the cut brake never reports again";
  EXPECT_EQ(Of(Report::kStopped).size(), 1u);
}

TEST_F(ReelTest, TheSkipIsDrawnAtOnceRatherThanSweptAcrossBetweenSteps) {
  Build();
  reel->SpinReel(0);
  RunFrames(scene, 60);
  reel->StopReel(5.0f, (Shown(2) + 20) % REEL_LENGTH);
  reel->Hurry(6);
  // Frames of one fixed step each, so that the skip is the last step of its frame.
  for (int frame = 0; frame < 200 && reel->isSpinning; ++frame) {
    scene.Step(kStep);
    for (const Item* item : reel->items()) {
      const GameObject& cell = item->gameObject();
      // An ordinary step moves a cell by 13.3 at most, while the skip from 20 to 6 cells moves the
      // strip by 14 * 80 = 1120. Drawing that as a sweep between two steps would show cells far
      // more than one height from their place.
      ASSERT_LT(std::fabs(cell.drawnPosition().y - cell.localPosition.y), Reel::ITEM_HEIGHT)
          << "frame " << frame;
    }
  }
  EXPECT_FALSE(reel->isSpinning);
}

TEST_F(ReelTest, AHurriedReelStillWaitingToStartStartsNowAndHeedsItsStopOnlyOnceFast) {
  Build(1, 4);
  reel->SpinReel(0.4f);
  reel->Hurry(9);
  EXPECT_TRUE(reel->isSpinning) << "started at once";
  EXPECT_EQ(reel->speed, Reel::START_SPEED);
  // A brake onto the cell already on the line: unhurried it would snap at once.
  reel->StopReel(0.3f, Shown(2));
  ASSERT_EQ(Of(Report::kBroke).size(), 1u) << "a hurried reel brakes without waiting";
  EXPECT_EQ(Of(Report::kBroke)[0].gap, 0);
  const int stop = Shown(2);
  const std::vector<int> toGo = CellsToGoUntilStopped(scene, *reel, *probe);
  ASSERT_FALSE(Of(Report::kStopped).empty());
  EXPECT_GT(Of(Report::kStopped)[0].step, 50) << "no stop from a standing start";
  // The stop cell is already on entry 2, so the way to it is a full turn of 30 cells, of which 21
  // are skipped to leave nine. Had a cell passed normally before the skip, the count would have
  // shown 29.
  EXPECT_EQ(std::ranges::max(toGo), 9) << "once fast, the lead of nine";
  EXPECT_EQ(Shown(2), stop);
  ExpectCyclicOrder();
  ExpectStandingLayout();
}

TEST_F(ReelTest, HurryLeavesAReelSlowingOntoItsStopAndAStandingOneAlone) {
  Build();
  reel->Hurry(3);
  EXPECT_FALSE(reel->isSpinning) << "a standing reel stays";
  reel->SpinReel(0);
  RunToFreshWrap(scene, *reel, *probe);
  // Two cells to go is already within the stretch where the brake slows the reel, and it is less
  // than the lead of nine asked for below.
  const int stop = (Shown(2) + 2) % REEL_LENGTH;
  reel->StopReel(0, stop);
  RunFrames(scene, 1);
  ASSERT_EQ(Of(Report::kBroke).size(), 1u);
  reel->Hurry(9);
  const std::vector<int> toGo = CellsToGoUntilStopped(scene, *reel, *probe);
  EXPECT_EQ(Skips(toGo, 2), 0) << "already in its approach: no skip";
  // A count above two would mean that the reel had run past its stop and begun another turn to
  // make up the longer lead.
  for (const int cells : toGo) EXPECT_LE(cells, 2);
  EXPECT_EQ(Shown(2), stop);
}

TEST_F(ReelTest, TheNextSpinIsUnhurriedAgain) {
  Build();
  reel->SpinReel(0);
  RunFrames(scene, 60);
  reel->StopReel(1.0f, 3);
  reel->Hurry(3);
  ASSERT_TRUE(RunUntil([&] { return !Of(Report::kStopped).empty(); }, 2));
  reports.clear();
  reel->SpinReel(0);
  RunFrames(scene, 60);
  reel->StopReel(1.0f, 3);
  // Half a second into a one-second delay nothing may be reported; were the hurry still in force,
  // the brake would have applied at once. The 31 frames below bring the total to 61, just past the
  // second.
  RunFrames(scene, 30);
  EXPECT_TRUE(Of(Report::kBroke).empty()) << "this brake waits its second";
  RunFrames(scene, 31);
  EXPECT_EQ(Of(Report::kBroke).size(), 1u);
}

}  // namespace
}  // namespace briskal
