/*
 * Sends pointer presses, moves and releases into a small scene and checks which buttons answer.
 * The helpers build images and buttons whose clicks append their names to one shared list, so a
 * test reads both what was clicked and in what order. The table taps a fresh Screen once per case
 * to check hit testing. The tests after it split the press from the release, destroy the pressed
 * object, or hold two pointers at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/text.h"

namespace briskal {
namespace {

// `at` is the object's centre in its parent's space, so an image of height 200 at y 150 spans 50
// to 250.
GameObject& MakeImage(Scene& scene, std::string name, GameObject* parent, Vec2 at, Vec2 size) {
  GameObject& o = scene.CreateObject(std::move(name), parent);
  o.AddComponent<Image>();
  o.size = size;
  o.localPosition = {at.x, at.y, 0};
  return o;
}

// The click handler copies `name`, a parameter that is gone after the return, but refers to
// `clicks`, so the list must still exist whenever the button is tapped.
Button& MakeButton(Scene& scene, std::string name, GameObject* parent, Vec2 at, Vec2 size,
                   std::vector<std::string>& clicks) {
  GameObject& o = MakeImage(scene, name, parent, at, size);
  Button& button = o.AddComponent<Button>();
  button.targetGraphic = o.GetComponent<Image>();
  button.AddOnClick([&clicks, name] { clicks.push_back(name); });
  return button;
}

void Tap(PointerInput& input, Vec2 at) {
  input.Down(at);
  input.Up(at);
}

// A machine-like screen: a button with a caption and a glow child, a masked
// panel holding a button that sticks out of it, and a hidden full-screen BG.
struct Screen {
  Scene scene;
  // Declared after `scene`, because members are initialised in this order and the input is built
  // on the scene.
  PointerInput input{scene};
  std::vector<std::string> clicks;
  GameObject* view = nullptr;
  GameObject* bg = nullptr;
  Button* spin = nullptr;

  // Creation order matters here: of two siblings in the same place, the one created later is on
  // top.
  Screen() {
    view = &scene.CreateObject("GameView");
    spin = &MakeButton(scene, "Spin", view, {200, -400}, {100, 60}, clicks);
    // The caption spans x 50 to 350 and Spin 150 to 250, so a tap at x 320 is on the caption alone
    // and must click nothing.
    GameObject& caption = scene.CreateObject("Caption", &spin->gameObject());
    caption.AddComponent<Text>().text = "SPIN";
    caption.size = {300, 100};  // wider than the button: it must not catch touches
    MakeImage(scene, "Glow", &spin->gameObject(), {}, {100, 60}).GetComponent<Image>()->color.a = 0;

    GameObject& panel = MakeImage(scene, "Panel", view, {0, 0}, {200, 200});
    panel.AddComponent<Mask>();
    MakeButton(scene, "Cell", &panel, {0, 150}, {100, 200},
               clicks);  // y 50..250; panel ends at 100

    // Three objects share one place. Ghost is on top but is no raycast target, so a tap there
    // reaches Upper, and Lower once Upper is inactive or its image disabled.
    MakeButton(scene, "Lower", view, {-200, 300}, {100, 100}, clicks);
    MakeButton(scene, "Upper", view, {-200, 300}, {100, 100}, clicks);
    GameObject& ghost = MakeImage(scene, "Ghost", view, {-200, 300}, {100, 100});
    ghost.GetComponent<Image>()->raycastTarget = false;

    // A root created after GameView, so when active it lies over the whole screen. It has no
    // button, so a tap it takes leaves the list empty.
    bg = &MakeImage(scene, "BG", nullptr, {}, {640, 1136});
    bg->SetActive(false);
  }
};

struct TapCase {
  const char* name;
  std::function<void(Screen&)> arrange;
  Vec2 at;
  std::vector<std::string> clicks;
};

class TapTable : public ::testing::TestWithParam<TapCase> {};

TEST_P(TapTable, ReachesTheTopmostHandler) {
  Screen screen;
  const TapCase& c = GetParam();
  // Most rows give no arrange step, and calling an empty std::function would throw.
  if (c.arrange) c.arrange(screen);
  Tap(screen.input, c.at);
  EXPECT_EQ(screen.clicks, c.clicks);
}

INSTANTIATE_TEST_SUITE_P(
    Routing, TapTable,
    ::testing::Values(
        TapCase{"ButtonItself", {}, {180, -410}, {"Spin"}},
        TapCase{"LabelOverButtonPassesToIt", {}, {200, -400}, {"Spin"}},
        TapCase{"LabelBeyondTheButtonHitsNothing", {}, {320, -400}, {}},
        TapCase{"FullScreenBgBlocks", [](Screen& s) { s.bg->SetActive(true); }, {200, -400}, {}},
        TapCase{"InactiveBgIsSkipped", {}, {200, -400}, {"Spin"}},
        TapCase{"InsideTheMask", {}, {0, 80}, {"Cell"}},
        TapCase{"MaskedOutPartDoesNotHit", {}, {0, 200}, {}},
        TapCase{"LaterSiblingIsOnTop", {}, {-200, 300}, {"Upper"}},
        TapCase{"NonRaycastImagePassesThrough",
                [](Screen& s) { s.scene.Find("Upper")->SetActive(false); },
                {-200, 300},
                {"Lower"}},
        TapCase{"NotInteractableGetsNoClick",
                [](Screen& s) { s.spin->SetInteractable(false); },
                {200, -400},
                {}},
        TapCase{"DisabledImageTakesNoTouch",
                [](Screen& s) { s.scene.Find("Upper")->GetComponent<Image>()->SetEnabled(false); },
                {-200, 300},
                {"Lower"}},
        TapCase{"RotatedAndScaledParentHitsInLocalSpace",
                [](Screen& s) {
                  // Spin's centre (200, -400) doubles to (400, -800), turns to (800, 400) and
                  // shifts to (400, 200). The tap at (430, 180) is (30, -20) from there, which is
                  // (-10, -15) in Spin's own space, inside its half size of 50 x 30.
                  s.view->localRotation = 90;  // Spin's centre moves to (400, 200)
                  s.view->localScale = {2, 2, 1};
                  s.view->localPosition = {-400, -200, 0};
                },
                {430, 180},
                {"Spin"}},
        TapCase{"EmptySpace", {}, {0, -200}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The first press starts on Spin and ends on Upper, and neither may log a click: what counts is
// the handler under the press and under the release, not the path between them.
TEST(PointerInput, ClickNeedsPressAndReleaseOnTheSameHandler) {
  Screen screen;
  screen.input.Down({200, -400});
  screen.input.Move({-200, 300});
  screen.input.Up({-200, 300});
  EXPECT_TRUE(screen.clicks.empty());

  // Sliding off and back on before the release still clicks.
  screen.input.Down({200, -400});
  screen.input.Move({0, -200});
  screen.input.Move({200, -400});
  screen.input.Up({200, -400});
  EXPECT_EQ(screen.clicks, std::vector<std::string>{"Spin"});
}

// Records the events of the object it sits on, as the glow widget does.
class Recorder : public Component, public PointerHandler {
 public:
  std::vector<std::string> events;
  std::function<void()> onClick;
  void OnPointerDown(const PointerEvent&) override { events.push_back("down"); }
  void OnPointerUp(const PointerEvent&) override { events.push_back("up"); }
  void OnPointerClick(const PointerEvent&) override {
    // Logged before the hook runs, because the hook may destroy this recorder; nothing after the
    // hook uses a member.
    events.push_back("click");
    if (onClick) onClick();
  }
};

// The first press ends over empty space, so the recorder hears an up without a click. The tap then
// adds all three events, with the click last, and Spin's own handler logs its one click beside the
// recorder's.
TEST(PointerInput, EveryHandlerOfTheObjectHearsAndUpGoesToThePressedObject) {
  Screen screen;
  auto& recorder = screen.spin->gameObject().AddComponent<Recorder>();
  screen.input.Down({200, -400});  // on the glow child, which handles nothing
  screen.input.Up({0, -200});      // released elsewhere
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"down", "up"}));
  Tap(screen.input, {200, -400});
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"down", "up", "down", "up", "click"}));
  EXPECT_EQ(screen.clicks, std::vector<std::string>{"Spin"});
}

TEST(PointerInput, HandlerMayDestroyItsObjectDuringTheClick) {
  Screen screen;
  auto& recorder = screen.spin->gameObject().AddComponent<Recorder>();
  GameObject& spin = screen.spin->gameObject();
  recorder.onClick = [&] { screen.scene.DestroyImmediate(spin); };
  // The button's own click ran first (it was added first); the recorder then
  // destroys the object: nothing after may touch it.
  Tap(screen.input, {200, -400});
  EXPECT_EQ(screen.clicks, std::vector<std::string>{"Spin"});
  // Looked up by name, since `screen.spin` and `spin` now refer to a destroyed object.
  EXPECT_EQ(screen.scene.Find("Spin"), nullptr);
  Tap(screen.input, {200, -400});
  EXPECT_EQ(screen.clicks.size(), 1u);
}

// The press is recorded before the object goes, so the release must find no target left from it,
// although it comes at the same point.
TEST(PointerInput, ObjectDestroyedWhileHeldIsForgotten) {
  Screen screen;
  screen.input.Down({200, -400});
  screen.scene.DestroyImmediate(screen.spin->gameObject());
  screen.input.Up({200, -400});  // the sanitizer build catches a touch of the freed button
  EXPECT_TRUE(screen.clicks.empty());
}

// Both presses are held at the same time. If they shared one record, the second Down would replace
// Spin as the pressed object and the first Up would click nothing. The clicks follow the order of
// the releases.
TEST(PointerInput, FingersAreTrackedApart) {
  Screen screen;
  screen.input.Down({200, -400}, 1);
  screen.input.Down({-200, 300}, 2);
  screen.input.Up({200, -400}, 1);
  screen.input.Up({-200, 300}, 2);
  EXPECT_EQ(screen.clicks, (std::vector<std::string>{"Spin", "Upper"}));
}

}  // namespace
}  // namespace briskal
