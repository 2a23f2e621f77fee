/*
 * Drives a countdown with a hand-moved clock and checks the label's text, the status and how often
 * the expiry action runs. A test builds a fresh Countdown, sets a target and calls Tick, which
 * moves the clock before it steps one frame, so that frame already sees the new time. Status reads
 * 0 before a target is set, 1 while running and -1 once expired.
 */
#include "ui/timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/clock.h"
#include "engine/scene.h"
#include "engine/ui/text.h"
#include "tests/support/frames.h"

namespace briskal {
namespace {

using testing::kFrame;

using namespace std::chrono_literals;

// A moment half-way into a UTC second, so that fractions show.
const UtcTime kStart = UtcTime{} + std::chrono::seconds(1'700'000'000) + 400ms;

// The references and the lambda in Set point into this object, so it must stay where it was built.
struct Countdown {
  ManualClock clock{kStart};
  Scene scene;
  GameObject& screen = scene.CreateObject("FreeView");
  GameObject& object = scene.CreateObject("Hourly Timer", &screen);
  Text& text = object.AddComponent<Text>();
  Timer& timer = object.AddComponent<Timer>(clock);
  int expiries = 0;

  void Set(UtcTime target, std::string format = "mm\\:ss", std::string prefix = "") {
    timer.SetTimer(
        target, &text, [this] { ++expiries; }, std::move(prefix), std::move(format));
  }
  // One frame after the clock moved on.
  void Tick(UtcTime::duration by) {
    clock.Advance(by);
    scene.Step(kFrame);
  }
};

TEST(TimerTest, CountsDownOncePerUtcSecondAndExpiresOnce) {
  Countdown c;
  c.Set(kStart + 90s);
  EXPECT_EQ(c.text.text, "01:30");
  EXPECT_EQ(c.timer.status(), 1);
  c.Tick(500ms);  // still the same second: no refresh
  EXPECT_EQ(c.text.text, "01:30");
  c.Tick(200ms);  // a new second began: 89.3 s left
  EXPECT_EQ(c.text.text, "01:29");
  c.Tick(88s);
  EXPECT_EQ(c.text.text, "00:01");
  c.Tick(1s);  // 0.3 s left
  EXPECT_EQ(c.text.text, "00:00");
  EXPECT_EQ(c.expiries, 0);
  // 90.7 s of the 90 have now passed; the later 5 s tick must not run the action again.
  c.Tick(1s);
  EXPECT_EQ(c.text.text, "");
  EXPECT_EQ(c.timer.status(), -1);
  EXPECT_EQ(c.expiries, 1);
  c.Tick(5s);
  EXPECT_EQ(c.expiries, 1);
}

TEST(TimerTest, FractionsOfASecondAreDropped) {
  Countdown c;
  // 89.9 s are left, which rounding would show as 00:01:30.
  c.Set(kStart + 89s + 900ms, "hh\\:mm\\:ss", "Next in ");
  EXPECT_EQ(c.text.text, "Next in 00:01:29");
}

TEST(TimerTest, PastTargetExpiresAtOnceAndLeavesTheLabel) {
  // A target equal to the current time already counts as past. No frame is stepped, so the expiry
  // happens inside Set.
  for (const auto offset : {-5s, 0s}) {
    Countdown c;
    c.text.text = "READY";
    c.Set(kStart + offset);
    EXPECT_EQ(c.timer.status(), -1);
    EXPECT_EQ(c.expiries, 1);
    EXPECT_EQ(c.text.text, "READY");
  }
}

TEST(TimerTest, ResetIgnoresANeverSetCountdownAndRestartsAnExpiredOne) {
  Countdown c;
  c.timer.Reset(kStart + 60s);
  EXPECT_EQ(c.timer.status(), 0);
  EXPECT_EQ(c.text.text, "");

  c.Set(kStart + 1s, "mm\\:ss", "+");
  c.Tick(1s);
  EXPECT_EQ(c.timer.status(), -1);
  c.timer.Reset(c.clock.UtcNow() + 3min);
  EXPECT_EQ(c.timer.status(), 1);
  EXPECT_EQ(c.text.text, "+03:00");  // label, prefix and format kept
  c.Tick(3min);
  // One expiry from Set's target and one after Reset, so the action is kept too.
  EXPECT_EQ(c.expiries, 2);
}

TEST(TimerTest, ExpiryActionMayResetTheCountdown) {
  Countdown c;
  // A timer that changed its label or status after running the action would undo this Reset and
  // fail below.
  c.timer.SetTimer(
      kStart + 1s, &c.text, [&] { c.timer.Reset(c.clock.UtcNow() + 1h); }, "", "hh\\:mm\\:ss");
  c.Tick(1s);
  EXPECT_EQ(c.timer.status(), 1);
  EXPECT_EQ(c.text.text, "01:00:00");
}

TEST(TimerTest, HiddenCountdownCatchesUpOnItsFirstVisibleFrame) {
  Countdown c;
  c.Set(kStart + 10min);
  c.screen.SetActive(false);
  c.Tick(4min);
  EXPECT_EQ(c.text.text, "10:00");  // stands still while hidden
  c.screen.SetActive(true);
  c.scene.Step(kFrame);
  EXPECT_EQ(c.text.text, "06:00");

  c.screen.SetActive(false);
  // 4 + 7 = 11 minutes have passed of 10, yet the expiry waits for a visible frame.
  c.Tick(7min);
  EXPECT_EQ(c.expiries, 0);
  c.screen.SetActive(true);
  c.scene.Step(kFrame);
  EXPECT_EQ(c.expiries, 1);
  EXPECT_EQ(c.text.text, "");
}

TEST(TimerTest, ClockSetBackFreezesTheDisplayUntilItPassesTheLastSecondAgain) {
  Countdown c;
  c.Set(kStart + 10min);
  c.Tick(1min);
  EXPECT_EQ(c.text.text, "09:00");
  // 09:30 is really left now, but the label must not count upwards.
  c.Tick(-30s);
  EXPECT_EQ(c.text.text, "09:00");
  c.Tick(30s);  // the same second as the last refresh
  EXPECT_EQ(c.text.text, "09:00");
  c.Tick(1s);
  EXPECT_EQ(c.text.text, "08:59");
}

TEST(TimerTest, LabelDestroyedBeforeTheCountdownIsLeftAlone) {
  Countdown c;
  GameObject& other = c.scene.CreateObject("Other");
  Text& label = other.AddComponent<Text>();
  c.timer.SetTimer(
      kStart + 2s, &label, [&] { ++c.expiries; }, "", "mm\\:ss");
  // The countdown was given this label, and must still tick, expire and take a Reset without it.
  c.scene.Destroy(other);
  c.Tick(1s);
  c.Tick(1s);
  c.timer.Reset(c.clock.UtcNow() + 1s);
  c.Tick(1s);
  EXPECT_EQ(c.expiries, 2);
}

}  // namespace
}  // namespace briskal
