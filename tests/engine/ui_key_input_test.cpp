// Keys press buttons by name through the hit test a click at the button's
// centre goes through, and Escape presses the cancel button of the window on top.

#include "engine/ui/key_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/cancel_button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_input.h"

namespace briskal {
namespace {

class KeyInputTest : public ::testing::Test {
 protected:
  // A button of 100 x 60 at `at`, that logs its clicks.
  Button& AddButton(const std::string& name, Vec3 at, GameObject* parent = nullptr) {
    GameObject& object = scene.CreateObject(name, parent);
    object.size = {100, 60};
    object.localPosition = at;
    object.AddComponent<Image>();
    auto& button = object.AddComponent<Button>();
    button.AddOnClick([this, name] { clicks.push_back(name); });
    return button;
  }
  // A window: a blocker over the whole canvas that takes every touch, with
  // a close button in its corner.
  GameObject& AddWindow(const std::string& name, bool cancellable) {
    GameObject& bg = scene.CreateObject(name);
    bg.size = {640, 1136};
    bg.AddComponent<Image>();
    Button& close = AddButton(name + " Close", {260, 390, 0}, &bg);
    if (cancellable) close.gameObject().AddComponent<CancelButton>();
    return bg;
  }

  Scene scene;
  PointerInput pointers{scene};
  KeyInput keys{pointers};
  std::vector<std::string> clicks;
};

TEST_F(KeyInputTest, AKeyClicksTheNamedButtonOnlyWhereAClickWouldReachIt) {
  AddButton("Spin", {220, -400, 0});
  EXPECT_TRUE(keys.Click("Spin"));
  EXPECT_FALSE(keys.Click("Nothing"));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Spin"}));

  GameObject& window = AddWindow("Settings", true);
  EXPECT_FALSE(keys.Click("Spin")) << "the window's backdrop takes the touch";
  window.SetActive(false);
  EXPECT_TRUE(keys.Click("Spin"));

  // A button of another window right over it would take a click there; the key is Spin's alone.
  AddButton("Ok", {220, -400, 0});
  EXPECT_FALSE(keys.Click("Spin"));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Spin", "Spin"}));
}

TEST_F(KeyInputTest, AKeyLongPressRunsTheButtonsLongPressOnlyWhereAClickWouldReachIt) {
  Button& spin = AddButton("Spin", {220, -400, 0});
  int held = 0;
  spin.SetLongPress(0.6f, [&] { ++held; });
  EXPECT_TRUE(keys.LongPress("Spin"));
  AddWindow("Settings", true);
  EXPECT_FALSE(keys.LongPress("Spin"));
  EXPECT_EQ(held, 1);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(KeyInputTest, CancelPressesTheCancelButtonOfTheWindowOnTop) {
  AddButton("Spin", {220, -400, 0});
  EXPECT_FALSE(keys.Cancel()) << "no window open";

  GameObject& lower = AddWindow("Lower", true);
  GameObject& upper = AddWindow("Upper", true);
  EXPECT_TRUE(keys.Cancel());
  upper.SetActive(false);  // as its close would
  EXPECT_TRUE(keys.Cancel());
  EXPECT_EQ(clicks, (std::vector<std::string>{"Upper Close", "Lower Close"}));

  // A window with no way back out of it, over one that has: Escape does nothing.
  AddWindow("Loading", false);
  EXPECT_FALSE(keys.Cancel());
  EXPECT_EQ(clicks.size(), 2u);
  EXPECT_TRUE(lower.activeSelf());
}

}  // namespace
}  // namespace briskal
