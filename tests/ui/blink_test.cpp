#include "ui/blink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_input.h"
#include "tests/support/frames.h"
#include "tests/support/log_capture.h"
#include "tests/ui/fake_resources.h"

namespace briskal {
namespace {

using testing::LogCapture;

// The order of the members matters: resources comes before the scene whose Blink is given it, and
// object before the components added to it. Destruction runs the other way, so the resources
// outlive the scene. The click handler captures this, so a GlowingButton has to stay where it was
// built.
struct GlowingButton {
  FakeResources resources;
  Scene scene;
  GameObject& object = scene.CreateObject("Free");
  Image& image = object.AddComponent<Image>();
  Button& button = object.AddComponent<Button>();
  Blink& blink = object.AddComponent<Blink>(resources);
  int clicks = 0;

  GlowingButton() {
    resources.AddPicture("Images/bt_free_glow", {120, 90});
    resources.AddPicture("Images/other_glow", {10, 10});
    // Differs from the glow picture's 120 by 90, so a glow that took the button's size would be
    // noticed.
    object.size = {100, 80};
    button.targetGraphic = &image;
    button.AddOnClick([this] { ++clicks; });
  }
  // Valid only after startBlink, since glow() is null until then.
  [[nodiscard]] float alpha() const { return blink.glow()->GetComponent<Image>()->color.a; }
};

TEST(BlinkTest, GlowPictureSitsInvisibleAtTheButtonsCentre) {
  GlowingButton g;
  g.blink.startBlink("Images/bt_free_glow");
  GameObject* glow = g.blink.glow();
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->parent(), &g.object);
  EXPECT_EQ(glow->size, (Vec2{120, 90}));
  EXPECT_EQ(glow->localPosition, (Vec3{}));
  EXPECT_EQ(glow->GetComponent<Image>()->color, (Color{1, 1, 1, 0}));
  EXPECT_EQ(glow->GetComponent<Image>()->sprite->path, "Images/bt_free_glow");
}

TEST(BlinkTest, AlphaIsATriangleWaveInPhaseWithGameTime) {
  GlowingButton g;
  g.blink.startBlink("Images/bt_free_glow");
  struct Sample {
    float step, expectAlpha;  // after a frame of `step` seconds
  };
  // Game time 0.25, 0.5, 0.75, 1.0, 1.125, 1.5.
  for (const Sample s :
       {Sample{0.25f, 0.5f}, Sample{0.25f, 1}, Sample{0.25f, 0.5f}, Sample{0.25f, 0},
        Sample{0.125f, 0.25f}, Sample{0.125f, 0.5f}, Sample{0.25f, 1}}) {
    g.scene.Step(s.step);
    EXPECT_NEAR(g.alpha(), s.expectAlpha, 1e-5f) << g.scene.time().time;
  }
}

TEST(BlinkTest, StartingTwiceChangesNothing) {
  GlowingButton g;
  g.blink.startBlink("Images/bt_free_glow");
  GameObject* first = g.blink.glow();
  // A 10 by 10 picture, so a second start that swapped the sprite would show in the size below.
  g.blink.startBlink("Images/other_glow");
  EXPECT_EQ(g.blink.glow(), first);
  EXPECT_EQ(g.object.children().size(), 1u);
  EXPECT_EQ(first->size, (Vec2{120, 90}));
}

TEST(BlinkTest, PauseBeforeStartDoesNothingAndResumeOnlyClearsThePause) {
  GlowingButton g;
  g.blink.PauseBlink();
  EXPECT_FALSE(g.blink.paused());
  g.scene.Step(0.25f);
  g.scene.Step(0.25f);
  EXPECT_EQ(g.blink.glow(), nullptr);
  EXPECT_FALSE(g.blink.blinking());

  g.blink.ResumeBlick();
  EXPECT_FALSE(g.blink.paused());
  EXPECT_FALSE(g.blink.blinking());
}

TEST(BlinkTest, PausedGlowIsHiddenAndReturnsInPhase) {
  GlowingButton g;
  g.blink.startBlink("Images/bt_free_glow");
  g.scene.Step(0.25f);
  g.scene.Step(0.25f);
  g.blink.PauseBlink();
  EXPECT_EQ(g.alpha(), 0);
  g.scene.Step(0.25f);
  EXPECT_EQ(g.alpha(), 0);
  g.blink.ResumeBlick();
  // Time ran on during the pause. Had the wave been frozen at its peak at 0.5, this step would
  // give 0.5 instead of 0.
  g.scene.Step(0.25f);  // game time 1.0
  EXPECT_NEAR(g.alpha(), 0, 1e-5f);
  g.scene.Step(0.25f);
  EXPECT_NEAR(g.alpha(), 0.5f, 1e-5f);
}

TEST(BlinkTest, PressOnTheGlowPausesItAndReachesTheButton) {
  const LogCapture log;
  GlowingButton g;
  g.blink.startBlink("Images/bt_free_glow");
  PointerInput pointer(g.scene);
  g.scene.Step(0.25f);
  g.scene.Step(0.25f);
  EXPECT_EQ(pointer.HitTest({0, 0}), g.blink.glow());  // the glow is on top

  pointer.Down({0, 0});
  EXPECT_TRUE(g.blink.paused());
  EXPECT_TRUE(g.button.isPressed());
  g.scene.Step(0.25f);
  EXPECT_EQ(g.alpha(), 0);
  pointer.Up({0, 0});
  EXPECT_FALSE(g.blink.paused());
  EXPECT_EQ(g.clicks, 1);
  EXPECT_EQ(log.messages(), (std::vector<std::string>{"Free", "MouseOver"}));
  g.scene.Step(0.25f);
  EXPECT_NEAR(g.alpha(), 0, 1e-5f);  // game time 1.0: back in phase
  g.scene.Step(0.25f);
  g.scene.Step(0.25f);
  EXPECT_NEAR(g.alpha(), 1, 1e-5f);

  // A glow paused for want of a bonus stays out through a press.
  g.blink.PauseBlink();
  pointer.Down({0, 0});
  pointer.Up({0, 0});
  EXPECT_TRUE(g.blink.paused());
  g.scene.Step(0.25f);
  EXPECT_EQ(g.alpha(), 0);
}

TEST(BlinkTest, MissingGlowPictureStillBlinksAPlainRectangle) {
  GlowingButton g;
  g.blink.startBlink("Images/nothing_here");
  ASSERT_NE(g.blink.glow(), nullptr);
  // FakeResources returns null for a path not in its table; the Image stays without a sprite and
  // its alpha still follows the wave.
  EXPECT_EQ(g.blink.glow()->GetComponent<Image>()->sprite, nullptr);
  g.scene.Step(0.25f);
  EXPECT_NEAR(g.alpha(), 0.5f, 1e-5f);
}

}  // namespace
}  // namespace briskal
