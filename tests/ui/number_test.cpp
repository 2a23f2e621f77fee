/*
 * Runs a counter through simulated frames and checks the amounts it adds, the text it shows and
 * when its completion runs. Counter puts a Text and a Number on one scene object and turns the
 * sound made at each step into a recorded difference. SetNumber fixes the starting amount,
 * SetNumberWithAnimation begins the count, and RunFrames then moves it on, one step every six
 * frames. The later tests cut a count short, pause it, chain it to another or run it without a
 * label.
 */
#include "ui/number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/ui/text.h"
#include "tests/support/frames.h"

namespace briskal {
namespace {

using testing::RunFrames;

struct Counter {
  // Members are built in this order: the scene first, then the object, then the two references
  // into it.
  Scene scene;
  GameObject& object = scene.CreateObject("Credit Number");
  Text& text = object.AddComponent<Text>();
  Number& number = object.AddComponent<Number>();
  int sounds = 0;
  int completions = 0;
  std::vector<std::int64_t> steps;  // the amount added at each sound

  Counter() {
    // The callback keeps this, so a Counter must stay where it was built and not be copied or
    // moved.
    number.SetAudio([this] {
      steps.push_back(number.current() - (shown_));
      shown_ = number.current();
      ++sounds;
    });
  }
  void Start(std::int64_t from, std::int64_t to) {
    number.SetNumber(from);
    // Without this the first recorded step would be measured from the old amount instead of from
    // the start.
    shown_ = from;
    number.SetNumberWithAnimation(to, [this] { ++completions; });
  }

 private:
  std::int64_t shown_ = 0;
};

std::vector<std::int64_t> Repeat(std::vector<std::pair<int, std::int64_t>> runs) {
  std::vector<std::int64_t> out;
  // Each pair is a count and a step: {1, 3}, {9, 1} becomes one 3 followed by nine 1s.
  for (auto [count, step] : runs) out.insert(out.end(), count, step);
  return out;
}

struct CountCase {
  std::string name;
  std::int64_t from, to;
  std::vector<std::int64_t> steps;
};

class CountingTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountingTest, StepsSixFramesApartAndCompletesOnTheLast) {
  const CountCase& c = GetParam();
  Counter k;
  k.Start(c.from, c.to);
  const int frames = static_cast<int>(c.steps.size()) * 6;
  // Stopping one frame early pins the last step to its exact frame: five steps take 30 frames, and
  // after 29 the completion must not have run.
  RunFrames(k.scene, frames - 1);
  EXPECT_EQ(k.completions, 0);
  EXPECT_TRUE(k.number.isCounting());
  RunFrames(k.scene, 1);
  EXPECT_EQ(k.steps, c.steps);
  EXPECT_EQ(k.completions, 1);
  EXPECT_EQ(k.number.current(), c.to);
  // Another ten steps' worth of frames shows that a finished count neither sounds nor completes
  // again.
  RunFrames(k.scene, 60);
  EXPECT_EQ(k.sounds, static_cast<int>(c.steps.size()));
  EXPECT_EQ(k.completions, 1);
}

// The steps shrink with what is left. From 1500, two of 321 leave 858, twenty-five of 31 leave 83,
// three of 13 leave 44, twelve of 3 leave 8, and eight ones finish it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountingTest,
    ::testing::Values(CountCase{"ZeroToFive", 0, 5, Repeat({{5, 1}})},
                      CountCase{"ZeroToTwelve", 0, 12, Repeat({{1, 3}, {9, 1}})},
                      // Fifty steps: five seconds at 60 frames per second.
                      CountCase{"ZeroTo1500", 0, 1500,
                                Repeat({{2, 321}, {25, 31}, {3, 13}, {12, 3}, {8, 1}})}),
    [](const auto& info) { return info.param.name; });

TEST(NumberTest, FirstStepFollowsWhatIsLeft) {
  struct Case {
    std::int64_t left, step;
  };
  // Each threshold from both sides.
  for (const Case c : {Case{1001, 321}, Case{1000, 31}, Case{101, 31}, Case{100, 13}, Case{51, 13},
                       Case{50, 3}, Case{11, 3}, Case{10, 1}, Case{1, 1}}) {
    Counter k;
    k.Start(2000, 2000 + c.left);
    // Six frames give exactly one step, so the difference from 2000 is that step.
    RunFrames(k.scene, 6);
    EXPECT_EQ(k.number.current() - 2000, c.step) << c.left;
  }
}

TEST(NumberTest, ShowsTheAmountWithGroupSeparators) {
  Counter k;
  k.number.SetNumber(1234567);
  EXPECT_EQ(k.text.text, "1,234,567");
  // With 4 left the first step is 1, which takes 999 to 1,000 and brings in the separator.
  k.Start(999, 1003);
  RunFrames(k.scene, 6);
  EXPECT_EQ(k.text.text, "1,000");
}

TEST(NumberTest, LowerTargetShowsAtOnceAndCompletesWithoutSound) {
  Counter k;
  k.number.SetNumber(300);
  k.number.SetNumberWithAnimation(299, [&] { ++k.completions; });
  EXPECT_EQ(k.text.text, "299");
  // No frame has run yet, so the completion was called inside SetNumberWithAnimation itself.
  EXPECT_EQ(k.completions, 1);
  RunFrames(k.scene, 60);
  EXPECT_EQ(k.sounds, 0);
  EXPECT_EQ(k.completions, 1);
}

TEST(NumberTest, EqualTargetNeverRunsItsCompletion) {
  Counter k;
  k.Start(300, 300);
  RunFrames(k.scene, 60);
  EXPECT_EQ(k.completions, 0);
  EXPECT_EQ(k.sounds, 0);
}

TEST(NumberTest, SetNumberStopsCountingAndDropsThePendingCompletion) {
  Counter k;
  k.Start(0, 100);
  // Two steps of 13 bring it to 26, well short of the target, so a completion is still pending.
  RunFrames(k.scene, 12);
  k.number.SetNumber(40);
  EXPECT_EQ(k.text.text, "40");
  EXPECT_FALSE(k.number.isCounting());
  RunFrames(k.scene, 120);
  EXPECT_EQ(k.completions, 0);
  // A new higher target replaces the pending action, here with none.
  k.number.SetNumberWithAnimation(41, nullptr);
  // One step reaches 41; the six frames after it would reveal the old completion if it had been
  // kept.
  RunFrames(k.scene, 12);
  EXPECT_EQ(k.number.current(), 41);
  EXPECT_EQ(k.completions, 0);
}

TEST(NumberTest, FinishShowsTheTargetAtOnceAndCompletesOnceWithoutSound) {
  Counter k;
  k.Start(300, 1660);
  // Two steps of 321 reach 942, so Finish has a real gap to close.
  RunFrames(k.scene, 12);
  const int soundsBefore = k.sounds;
  k.number.Finish();
  EXPECT_EQ(k.text.text, "1,660");
  EXPECT_FALSE(k.number.isCounting());
  EXPECT_EQ(k.completions, 1);
  EXPECT_EQ(k.sounds, soundsBefore) << "a count cut short makes no step's sound";
  RunFrames(k.scene, 60);
  k.number.Finish();
  EXPECT_EQ(k.completions, 1) << "at rest, nothing more";
  EXPECT_EQ(k.sounds, soundsBefore);
}

TEST(NumberTest, CompletionMayStartTheNextCount) {
  Counter k;
  k.number.SetNumber(0);
  int second = 0;
  // The action starts a new count while the first is still completing. Each count of two takes 12
  // frames, so 24 cover both; clearing the pending action after running it would lose the inner
  // one.
  k.number.SetNumberWithAnimation(2,
                                  [&] { k.number.SetNumberWithAnimation(4, [&] { ++second; }); });
  RunFrames(k.scene, 24);
  EXPECT_EQ(k.number.current(), 4);
  EXPECT_EQ(second, 1);
}

TEST(NumberTest, HiddenCounterPausesItsCounting) {
  Counter k;
  GameObject& screen = k.scene.CreateObject("FreeView");
  k.object.SetParent(&screen);
  k.Start(0, 5);
  // Two steps are done here; the 60 hidden frames add none, and the last 18 supply the other
  // three.
  RunFrames(k.scene, 12);
  screen.SetActive(false);
  RunFrames(k.scene, 60);
  EXPECT_EQ(k.number.current(), 2);
  screen.SetActive(true);
  RunFrames(k.scene, 18);
  EXPECT_EQ(k.number.current(), 5);
  EXPECT_EQ(k.completions, 1);
}

// The object has no Text, so the count must run without anything to write to.
TEST(NumberTest, WithoutALabelItStillCounts) {
  Scene scene;
  auto& number = scene.CreateObject("Bare").AddComponent<Number>();
  number.SetNumber(7);
  number.SetNumberWithAnimation(9, nullptr);
  RunFrames(scene, 12);
  EXPECT_EQ(number.current(), 9);
}

}  // namespace
}  // namespace briskal
