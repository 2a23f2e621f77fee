/*
 * Steps a scene frame by frame and checks what the effects of Animating do to scale, angle,
 * position, colour and fill. Most tests build an object, start an effect through a call on the
 * component, run a number of frames and compare the value reached or the frame in which it moved.
 * At 60 frames a second, durations turn directly into frame counts. Further tests cover effects
 * that share state, values out of range, missing graphics, zero durations, and stopping or ending
 * the component.
 */
#include "ui/animating.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/support/frames.h"

namespace briskal {
namespace {

using testing::kFrame;
using testing::RunFrames;

// One scale, angle or alpha per frame, read after the frame.
std::vector<float> Record(Scene& scene, int frames, const std::function<float()>& read) {
  std::vector<float> values;
  // The scene steps before the value is read, so index i holds the state after frame i + 1 and the
  // starting value is not in the result.
  for (int i = 0; i < frames; ++i) {
    scene.Step(kFrame);
    values.push_back(read());
  }
  return values;
}

float Max(const std::vector<float>& v) {
  // The list must not be empty, as the end iterator would be dereferenced; the same goes for Min.
  return *std::max_element(v.begin(), v.end());
}
float Min(const std::vector<float>& v) {
  return *std::min_element(v.begin(), v.end());
}

// Frames (1-based) until the value last changed; 0 when it never did.
int SettledAfter(const std::vector<float>& v, float start) {
  int last = 0;
  float previous = start;
  for (std::size_t i = 0; i < v.size(); ++i) {
    // Compared exactly, so even the smallest drift counts as movement. With start 1 and values
    // 1.1, 1.2, 1.2 the result is 2.
    if (v[i] != previous) last = static_cast<int>(i) + 1;
    previous = v[i];
  }
  return last;
}

// Returns the first frame, counted from 1, whose value differs from `start`, or 0 when none does.
int FirstChange(const std::vector<float>& v, float start) {
  for (std::size_t i = 0; i < v.size(); ++i)
    if (v[i] != start) return static_cast<int>(i) + 1;
  return 0;
}

struct Banner {
  // The scene comes first because the references below are made from it, in the order of
  // declaration.
  Scene scene;
  GameObject& object = scene.CreateObject("Popup");
  Animating& anim = object.AddComponent<Animating>();
  // One axis is enough to read, as SetScale writes the same value to x, y and z.
  float scale() const { return object.localScale.x; }
  void SetScale(float s) { object.localScale = {s, s, s}; }
};

struct PopupCase {
  std::string name;
  // The scale before the call, then Popup's arguments: delay in seconds, base scale and top scale.
  float startScale, delay, bScale, mScale;
  float peak, end;
  int firstChangeFrame;  // when the pop starts moving
  int settledFrame;      // the last frame in which the scale changed
};

class PopupTest : public ::testing::TestWithParam<PopupCase> {};

TEST_P(PopupTest, GrowsToItsPeakAndSettlesAtBase) {
  const PopupCase& c = GetParam();
  Banner b;
  b.SetScale(c.startScale);
  b.anim.Popup(c.delay, c.bScale, c.mScale);
  // 120 frames are two seconds, well past the latest settling at frame 35, so the last value is
  // the resting one.
  const std::vector<float> scales = Record(b.scene, 120, [&] { return b.scale(); });
  // Exact comparison: the scale has to land on its top and its base, not merely come near or step
  // past them.
  EXPECT_EQ(Max(scales), c.peak);
  EXPECT_EQ(scales.back(), c.end);
  EXPECT_EQ(FirstChange(scales, c.startScale), c.firstChangeFrame);
  // For the delayed case the six moving frames begin with frame 30, so the last one is 30 + 5 =
  // 35.
  EXPECT_EQ(SettledAfter(scales, c.startScale), c.settledFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PopupTest,
    ::testing::Values(
        // The win banner: up to 1.2 in three frames, back at 1 three frames later (0.1 s).
        PopupCase{"WinBanner", 1, 0, 1, 1.2f, 1.2f, 1, 1, 6},
        // From 0 the whole path of 2 * 1.2 - 1 takes 0.35 s: 21 frames.
        PopupCase{"FromZero", 0, 0, 1, 1.2f, 1.2f, 1, 1, 21},
        // A top below the base is raised to the base: no overshoot.
        PopupCase{"TopBelowBase", 0, 0, 1, 0.8f, 1, 1, 1, 21},
        // Served by the delay timer: the first move is in the frame it runs out.
        PopupCase{"Delayed", 1, 0.5f, 1, 1.2f, 1.2f, 1, 30, 35}),
    [](const auto& info) { return info.param.name; });

TEST(AnimatingTest, PopupFirstStepUsesTheSpeedOfItsWholePath) {
  Banner b;
  b.anim.Popup(0, 1, 1.2f);
  b.scene.Step(kFrame);
  // The path is counted from 0 up to 1.2 and back to 1, which is 1.4 in 0.35 s or about 4 per
  // second, although the scale here starts at 1. The first frame thus adds about 0.067.
  const float maxSpeed = (2 * 1.2f - 1) / 0.35f;
  EXPECT_EQ(maxSpeed, 4.0000005f);
  EXPECT_FLOAT_EQ(b.scale(), 1 + maxSpeed * kFrame);
}

TEST(AnimatingTest, PopLoopPulsesOnceEveryPeriodWithinHalfASecond) {
  Banner b;
  // Period 1 s, base 1, top 1.2, bottom 0.9, no delay. The pulse goes 1, 1.2, 0.9, 1, a path of
  // 0.6 in half a second, or 0.02 a frame.
  b.anim.PopLoop(1, 1, 1.2f, 0.9f, 0);
  const std::vector<float> scales = Record(b.scene, 150, [&] { return b.scale(); });
  // 59 frames stop just short of the second pulse, which begins after one second.
  const std::vector<float> firstPulse(scales.begin(), scales.begin() + 59);
  EXPECT_FLOAT_EQ(Max(firstPulse), 1.2f);
  EXPECT_FLOAT_EQ(Min(firstPulse), 0.9f);
  // 0.5 s; each of the three legs may end a frame late on float rounding.
  EXPECT_GE(SettledAfter(firstPulse, 1), 30);
  EXPECT_LE(SettledAfter(firstPulse, 1), 33);
  // Idle at the base until the period re-arms it.
  for (int frame = 33; frame < 59; ++frame) EXPECT_EQ(scales[frame], 1) << frame;
  // Index 61 is frame 62, by which time the second pulse is on its way up.
  EXPECT_GT(scales[61], 1);
}

struct LoopOrderCase {
  std::string name;
  // Base, top and bottom, in the order PopLoop takes them. The bottom may be given above the base
  // or the top below it, and is then replaced by the base.
  float b, m, n;
  float expectMax, expectMin;
};

class PopLoopOrderTest : public ::testing::TestWithParam<LoopOrderCase> {};

TEST_P(PopLoopOrderTest, KeepsMinBelowBaseBelowMax) {
  const LoopOrderCase& c = GetParam();
  Banner b;
  b.SetScale(c.b);
  // With a period of two seconds, the 60 frames recorded hold one pulse and the idle time after
  // it.
  b.anim.PopLoop(2, c.b, c.m, c.n, 0);
  const std::vector<float> scales = Record(b.scene, 60, [&] { return b.scale(); });
  EXPECT_FLOAT_EQ(Max(scales), c.expectMax);
  EXPECT_FLOAT_EQ(Min(scales), c.expectMin);
  EXPECT_EQ(scales.back(), c.b);
}

INSTANTIATE_TEST_SUITE_P(Cases, PopLoopOrderTest,
                         ::testing::Values(LoopOrderCase{"Ordered", 1, 1.2f, 0.9f, 1.2f, 0.9f},
                                           LoopOrderCase{"MinAboveBase", 1, 1.2f, 1.1f, 1.2f, 1},
                                           LoopOrderCase{"MaxBelowBase", 1, 0.8f, 0.9f, 1, 0.9f}),
                         [](const auto& info) { return info.param.name; });

TEST(AnimatingTest, PopLoopShorterThanItsPulseRestartsBeforeTheBottom) {
  Banner b;
  // The period of 18 frames is shorter than the 30 of a full pulse. At 0.02 a frame the scale
  // peaks near frame 10, is sent up again at 18 from about 1.04, and peaks near 26 and 46. The
  // next peak would fall after the 60 recorded, hence three.
  b.anim.PopLoop(0.3f, 1, 1.2f, 0.9f, 0);
  const std::vector<float> scales = Record(b.scene, 60, [&] { return b.scale(); });
  // Each re-arm sends the scale back up before it reaches the bottom.
  EXPECT_GT(Min(scales), 0.9f);
  EXPECT_EQ(std::count(scales.begin(), scales.end(), 1.2f), 3);
}

struct ShakeCase {
  std::string name;
  // Base, left and right angle in degrees. A left end below the base or a right end above it is
  // replaced by the base.
  float b, l, r;
  float expectMax, expectMin;
  int lastMoveFrame;  // a leg between equal angles does not move
};

class ShakeLoopTest : public ::testing::TestWithParam<ShakeCase> {};

TEST_P(ShakeLoopTest, SwingsBetweenItsOrderedEndsInHalfASecond) {
  const ShakeCase& c = GetParam();
  Banner b;
  b.anim.ShakeLoop(1, c.b, c.l, c.r, 0);
  // 59 frames end before the next shake starts, so the last change seen belongs to the first one.
  const std::vector<float> angles = Record(b.scene, 59, [&] { return b.object.localRotation; });
  EXPECT_FLOAT_EQ(Max(angles), c.expectMax);
  EXPECT_FLOAT_EQ(Min(angles), c.expectMin);
  EXPECT_FLOAT_EQ(angles[29], c.b);  // the shake is over after 0.5 s
  // In "RightAboveBase" the right end 5 becomes the base 0, so the way back from it has no
  // distance and the movement ends at frame 21 instead of 30.
  EXPECT_EQ(SettledAfter(angles, 0), c.lastMoveFrame);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShakeLoopTest,
                         ::testing::Values(ShakeCase{"Ordered", 0, 10, -10, 10, -10, 30},
                                           ShakeCase{"RightAboveBase", 0, 10, 5, 10, 0, 21},
                                           ShakeCase{"LeftBelowBase", 0, -5, -10, 0, -10, 30},
                                           ShakeCase{"AroundTwenty", 20, 30, 10, 30, 10, 30}),
                         [](const auto& info) { return info.param.name; });

// Carries both an image and a text, so a test can see that an effect on one leaves the other
// alone.
struct Graphics {
  Scene scene;
  GameObject& object = scene.CreateObject("Box");
  Image& image = object.AddComponent<Image>();
  Text& text = object.AddComponent<Text>();
  Animating& anim = object.AddComponent<Animating>();
  float scale() const { return object.localScale.x; }
};

struct TintCase {
  std::string type;
  bool withImage, withText;
  // 1 stands for the image, 2 for the text and 0 for no tint running.
  int expectState;  // state_tintloop after the call
  bool imageMoves, textMoves;
};

class TintLoopTest : public ::testing::TestWithParam<TintCase> {};

TEST_P(TintLoopTest, StartsOnlyOnTheNamedExistingGraphic) {
  const TintCase& c = GetParam();
  Scene scene;
  GameObject& object = scene.CreateObject("Box");
  Image* image = c.withImage ? &object.AddComponent<Image>() : nullptr;
  Text* text = c.withText ? &object.AddComponent<Text>() : nullptr;
  auto& anim = object.AddComponent<Animating>();
  // From white to red, so green falls from the first frame on and reading that one channel shows
  // whether a graphic is being tinted.
  anim.TintLoop(0.5f, {1, 1, 1, 1}, {1, 0, 0, 1}, c.type, 0);
  EXPECT_EQ(anim.state_tintloop, c.expectState);
  // 30 frames are one period and half of a leg, so a moving green is about 0.5 here and well below
  // 1.
  RunFrames(scene, 30);
  if (image) {
    EXPECT_EQ(image->color.g < 1, c.imageMoves);
  }
  if (text) {
    EXPECT_EQ(text->color.g < 1, c.textMoves);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TintLoopTest,
    ::testing::Values(TintCase{"Image", true, true, 1, true, false},
                      TintCase{"Text", true, true, 2, false, true},
                      TintCase{"image", true, true, 0, false, false},  // case-sensitive
                      TintCase{"Sprite", true, true, 0, false, false},
                      TintCase{"Text", true, false, 0, false, false},  // no text to tint
                      TintCase{"Image", false, true, 0, false, false}),
    [](const auto& info) {
      // The suffix tells apart the cases that share a type, since googletest needs a different
      // name for each instance.
      return info.param.type + (info.param.withImage ? "_image" : "") +
             (info.param.withText ? "_text" : "");
    });

TEST(AnimatingTest, TintLoopLegTakesTwoPeriodsThenTurnsBack) {
  Graphics g;
  g.anim.TintLoop(0.5f, {1, 1, 1, 1}, {1, 0, 0, 0.5f}, "Image", 0);
  RunFrames(g.scene, 30);
  // One period is half of the leg: green is halfway from 1 to 0, and alpha halfway from 1 to 0.5,
  // which is 0.75.
  EXPECT_NEAR(g.image.color.g, 0.5f, 1e-4f);
  EXPECT_NEAR(g.image.color.a, 0.75f, 1e-4f);  // all channels arrive together
  RunFrames(g.scene, 30);
  // The sign is the direction: -1 while the colour heads back to the first one, 1 again once it
  // has arrived there.
  EXPECT_EQ(g.anim.state_tintloop, -1);
  EXPECT_NEAR(g.image.color.g, 0, 1e-5f);
  RunFrames(g.scene, 60);
  EXPECT_EQ(g.anim.state_tintloop, 1);
  EXPECT_NEAR(g.image.color.g, 1, 1e-5f);
}

struct FadeCase {
  std::string type;
  bool fadeTo;  // FadeTo 0.25, else FadeOut
  float expectImageAlpha, expectTextAlpha;
};

class FadeTest : public ::testing::TestWithParam<FadeCase> {};

// The type is matched exactly against "Image", and other strings, the empty one and "IMAGE"
// included, fade the text.
TEST_P(FadeTest, OnlyExactlyImageFadesTheImage) {
  const FadeCase& c = GetParam();
  Graphics g;
  // Both are switched off first, so that a graphic found enabled afterwards must have been
  // switched on by the fade.
  g.image.SetEnabled(false);
  g.text.SetEnabled(false);
  if (c.fadeTo)
    g.anim.FadeTo(0.5f, 0.25f, c.type, 0);
  else
    g.anim.FadeOut(0.5f, c.type, 0);
  // The fade lasts 30 frames; ten more let it come to rest, so the alphas can be compared exactly.
  RunFrames(g.scene, 40);
  EXPECT_EQ(g.image.color.a, c.expectImageAlpha);
  EXPECT_EQ(g.text.color.a, c.expectTextAlpha);
  // The faded graphic is switched on; the other is left alone.
  EXPECT_EQ(g.image.enabled(), c.expectImageAlpha != 1);
  EXPECT_EQ(g.text.enabled(), c.expectTextAlpha != 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FadeTest,
    ::testing::Values(FadeCase{"Image", false, 0, 1}, FadeCase{"Text", false, 1, 0},
                      FadeCase{"image", false, 1, 0}, FadeCase{"", false, 1, 0},
                      FadeCase{"Image", true, 0.25f, 1}, FadeCase{"Text", true, 1, 0.25f},
                      FadeCase{"IMAGE", true, 1, 0.25f}),
    [](const auto& info) {
      return (info.param.fadeTo ? "FadeTo_" : "FadeOut_") +
             (info.param.type.empty() ? "empty" : info.param.type);
    });

TEST(AnimatingTest, FadeOutReachesZeroAfterAFadeToDownwardsRetimedIt) {
  Graphics g;
  g.anim.FadeOut(1, "Text", 0);
  // At half the speed the text needs two seconds to reach 0 instead of one. The 180 frames leave
  // time for that, and show that it does not stop when its first duration is over.
  g.anim.FadeTo(1, 0.5f, "Image", 0);  // shares the speed: -0.5 per second
  RunFrames(g.scene, 180);
  EXPECT_EQ(g.text.color.a, 0);
  EXPECT_EQ(g.image.color.a, 0.5f);
}

TEST(AnimatingTest, MoveByTargetIsFixedAtTheCall) {
  Banner b;
  b.anim.MoveBy(0.5f, {100, 0, 0}, 0.2f);
  // Six frames are half of the 0.2 s delay, so the object is moved by hand while the effect is
  // still waiting.
  RunFrames(b.scene, 6);
  b.object.localPosition = {50, 50, 0};  // moved during the delay
  RunFrames(b.scene, 60);
  // The target is the position at the call, 0, plus 100. Had it been worked out when the delay
  // ended, the object would stop at (150, 50, 0).
  EXPECT_EQ(b.object.localPosition, (Vec3{100, 0, 0}));
}

TEST(AnimatingTest, MoveToGetsThereInItsDuration) {
  Banner b;
  b.anim.MoveTo(1, {0, 200, 0}, 0);
  RunFrames(b.scene, 30);
  EXPECT_NEAR(b.object.localPosition.y, 100, 0.01f);
  // One frame more than the remaining half second, since summed float steps may arrive a frame
  // late.
  RunFrames(b.scene, 31);
  EXPECT_EQ(b.object.localPosition, (Vec3{0, 200, 0}));
}

TEST(AnimatingTest, RotateByTurnsFromTheCurrentAngleAndEndsThere) {
  struct Case {
    float start, degree, expectEnd;
  };
  // The starting angle is first brought into 0 to 360: -30 becomes 330, and 330 + 90 = 420; 725
  // becomes 5, and 5 - 45 = -40. A full turn from 30 ends at 390, not back at 30.
  for (const Case c : {Case{30, 360, 390}, Case{-30, 90, 420}, Case{725, -45, -40}}) {
    Banner b;
    b.object.localRotation = c.start;
    b.anim.RotateBy(1, c.degree, 0);
    const std::vector<float> angles = Record(b.scene, 90, [&] { return b.object.localRotation; });
    // Index 29 is half a second, so half of the turn is still to come: for -30 that is 420 - 45 =
    // 375.
    EXPECT_FLOAT_EQ(angles[29], c.expectEnd - c.degree / 2) << c.start;
    EXPECT_FLOAT_EQ(angles.back(), c.expectEnd) << c.start;
    EXPECT_GE(SettledAfter(angles, c.start), 60) << c.start;  // a frame late on float sums
    EXPECT_LE(SettledAfter(angles, c.start), 61) << c.start;
  }
}

TEST(AnimatingTest, ScaleToStopsThePopOnlyWhenItWasDelayed) {
  struct Case {
    float delay, expectEnd;
  };
  // At once both keep writing and the pop, finishing last, brings the scale
  // back to its base; delayed, the start stops the pop and the scale stays.
  for (const Case c : {Case{0, 1}, Case{0.02f, 3}}) {
    Banner b;
    b.anim.Popup(0, 1, 1.2f);
    // 0.02 s is a little over one frame, so in the delayed case the pop is already moving when
    // this effect starts.
    b.anim.ScaleTo(0.1f, 3, c.delay);
    RunFrames(b.scene, 120);
    EXPECT_EQ(b.scale(), c.expectEnd) << c.delay;
  }
}

TEST(AnimatingTest, FillToClampsItsTarget) {
  struct Case {
    float target, expectFill;
  };
  // 2 is cut to 1 and -1 is raised to 0. The image starts out full, so the case that ends at 1
  // does not move.
  for (const Case c : {Case{0.25f, 0.25f}, Case{2, 1}, Case{-1, 0}}) {
    Graphics g;
    g.anim.FillTo(0.5f, c.target, 0.1f);
    RunFrames(g.scene, 6);
    EXPECT_EQ(g.image.fillAmount, 1) << c.target;  // still waiting
    // The fill takes 30 frames after its delay; 60 leave room for it to settle exactly.
    RunFrames(g.scene, 60);
    EXPECT_EQ(g.image.fillAmount, c.expectFill) << c.target;
  }
}

TEST(AnimatingTest, EffectsWithoutTheirGraphicStartNothing) {
  Banner b;  // no image, no text
  // The calls are chained, so they have to return the component even when they find no graphic to
  // work on.
  b.anim.FillTo(1, 0.5f, 0).FadeOut(1, "Image", 0).FadeTo(1, 0.5f, "Text", 0);
  b.anim.TintLoop(1, {}, {}, "Image", 0);
  RunFrames(b.scene, 10);
  EXPECT_EQ(b.anim.state_tintloop, 0);
  EXPECT_EQ(b.scale(), 1);
}

// A duration or period of zero arrives at once instead of dividing by zero.
TEST(AnimatingTest, ZeroDurationsArriveAtOnceWithoutNaN) {
  Graphics g;
  g.object.localPosition = {10, 20, 0};
  g.image.color = {1, 0, 0, 0};
  // Scale, fill, alpha and position already stand at their targets, where a speed of distance by
  // duration would be 0 / 0, which is NaN. The angle and the tint's blue do have a way to go, for
  // which the same division would give infinity.
  g.anim.ScaleTo(0, 1, 0)
      .FillTo(0, 1, 0)
      .FadeTo(0, 0, "Image", 0)
      .MoveTo(0, {10, 20, 0}, 0)
      .RotateBy(0, 90, 0)
      .TintLoop(0, {1, 0, 0, 0}, {1, 0, 1, 0}, "Image", 0);
  RunFrames(g.scene, 3);
  const Color c = g.image.color;
  // NaN compares unequal to everything, itself included, so it is looked for by name and a failure
  // here tells what went wrong.
  for (float v : {g.scale(), g.image.fillAmount, c.r, c.g, c.b, c.a, g.object.localPosition.x,
                  g.object.localRotation})
    EXPECT_FALSE(std::isnan(v));
  EXPECT_EQ(g.scale(), 1);
  EXPECT_EQ(g.object.localRotation, 90);
  EXPECT_EQ(g.object.localPosition, (Vec3{10, 20, 0}));
  EXPECT_EQ(c.g, 0);  // the channel both ends agree on stays
}

TEST(AnimatingTest, StopIdlesEffectsButLeavesTimersAndLoopsAlive) {
  Banner b;
  b.anim.Popup(0.5f, 1, 1.2f);
  RunFrames(b.scene, 6);
  b.anim.Stop();
  // With the six frames before, that makes 32, two past the delay of 30, so the pop has just begun
  // to grow.
  RunFrames(b.scene, 26);
  EXPECT_GT(b.scale(), 1);  // the pending delay still fired

  Banner loop;
  loop.anim.PopLoop(1, 1, 1.2f, 0.9f, 0);
  RunFrames(loop.scene, 6);
  loop.anim.Stop();
  // Six frames at 0.02 each have brought the scale to about 1.12, in the middle of its rise.
  const float frozen = loop.scale();
  EXPECT_GT(frozen, 1);
  const std::vector<float> scales = Record(loop.scene, 70, [&] { return loop.scale(); });
  // Stopped after frame 6, the scale holds through frame 59. The period's timer has kept running
  // and starts the next pulse around frame 60.
  for (int frame = 0; frame < 53; ++frame) EXPECT_EQ(scales[frame], frozen) << frame;
  // The next period starts a new pulse from the frozen scale.
  EXPECT_FLOAT_EQ(Max(scales), 1.2f);
  EXPECT_NE(scales.back(), frozen);
}

TEST(AnimatingTest, DestroyAfterEndsTheComponentAndKeepsTheObject) {
  Banner b;
  // The move and the turn last ten seconds and the pop repeats, so all three are still under way
  // when the component ends.
  b.anim.PopLoop(0.5f, 1, 1.2f, 0.9f, 0).MoveBy(10, {500, 0, 0}, 0).RotateBy(10, 360, 0);
  b.anim.DestroyAfter(0.2f);
  // 0.2 s are 12 frames, and one more allows for rounding in the timer. From here on the test
  // reads from the object, as `b.anim` refers to a component that has ended.
  RunFrames(b.scene, 13);
  const float scale = b.scale();
  const Vec3 position = b.object.localPosition;
  const float angle = b.object.localRotation;
  EXPECT_EQ(b.object.GetComponent<Animating>(), nullptr);
  RunFrames(b.scene, 120);
  EXPECT_EQ(b.scene.Find("Popup"), &b.object);
  // Compared exactly after two more seconds: an effect still running would have changed at least
  // one of the three values.
  EXPECT_EQ(b.scale(), scale);
  EXPECT_EQ(b.object.localPosition, position);
  EXPECT_EQ(b.object.localRotation, angle);
  // Shows that the scale was caught in mid-pulse; at rest it would have stayed the same with the
  // component alive as well.
  EXPECT_NE(scale, 1);
}

}  // namespace
}  // namespace briskal
