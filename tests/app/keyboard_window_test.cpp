// The keyboard and the kept window in a real window under Xvfb: real key
// presses and window changes from xdotool, the saved state read back with
// briskal-prefs, and the window settings file read as the next start reads it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/file_contents.h"
#include "tests/support/first_spin.h"
#include "tests/support/on_screen.h"
#include "tests/support/temp_directory.h"
#include "tests/support/window_session.h"

namespace briskal {
namespace {

using testing::WindowPicture;

constexpr Vec2 kBesideThePanels{300, -500};  // the machine, right of every panel

// The brightness (r + g + b) of the machine beside the panels.
int Beside(const WindowPicture& picture) {
  return picture.At(kBesideThePanels).brightness();
}

class KeyboardWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!display.ready()) GTEST_SKIP() << "needs Xvfb and xdotool";
  }
  // Without an ad network a closed window is gone at once, with no
  // interstitial in the way.
  testing::GameWindow Start(std::vector<std::string> arguments = {}) {
    arguments.insert(arguments.end(), {"--ads", "none"});
    return testing::GameWindow(display, data.path(), arguments);
  }
  // A picture kept for people to look at.
  void Keep(const WindowPicture& picture, const std::string& name) {
    picture.Save(testing::ScreenshotPath(name, data.path()));
  }
  // Until the game has drawn its machine at the window's size, the window
  // shows what it held before.
  static bool DrawnAt(const WindowPicture& picture, std::pair<int, int> size) {
    return std::pair{picture.width(), picture.height()} == size && ShowsTheMachine(picture);
  }

  const testing::XvfbDisplay display;
  const testing::TempDirectory data;
};

TEST_F(KeyboardWindowTest, TheSpaceBarSpinsTheMachine) {
  // A first spin that wins nothing: the machine is free for the next one
  // from the moment its result is saved, with no win to count up first.
  const auto losing =
      testing::FirstSpinWhere([](const testing::FirstSpin& s) { return s.win == 0; });
  ASSERT_TRUE(losing);
  testing::GameWindow game = Start({"--seed", std::to_string(losing->seed)});
  ASSERT_TRUE(game.Open());
  ASSERT_TRUE(game.Key("space"));
  EXPECT_EQ(game.WaitForSaved("SpinCount", "1"), "1") << "the space bar's spin was saved";
  ASSERT_TRUE(game.Key("b"));  // bet 3 steps to 1
  ASSERT_TRUE(game.Key("Return"));
  EXPECT_EQ(game.WaitForSaved("SpinCount", "2"), "2") << "Enter spins too";
  EXPECT_EQ(game.WaitForSaved("Bet", "1"), "1") << "at the bet B chose";
  EXPECT_EQ(game.Quit(), 0);
}

TEST_F(KeyboardWindowTest, EscapeClosesTheSettingsPanel) {
  testing::GameWindow game = Start();
  ASSERT_TRUE(game.Open());
  const auto machine = game.Look();
  ASSERT_TRUE(machine);
  Keep(*machine, "keyboard-machine.png");
  ASSERT_TRUE(game.Click(testing::kSetting));
  const auto panel = game.WaitUntilShows(
      [&](const WindowPicture& p) { return Beside(p) * 3 < Beside(*machine) * 2; });
  ASSERT_TRUE(panel) << "the panel never dimmed the machine";
  Keep(*panel, "keyboard-settings-panel.png");
  ASSERT_TRUE(game.Key("space"));  // under the panel: nothing
  ASSERT_TRUE(game.Key("Escape"));
  const auto closed = game.WaitUntilShows(
      [&](const WindowPicture& p) { return std::abs(Beside(p) - Beside(*machine)) <= 30; });
  ASSERT_TRUE(closed) << "Escape never closed the panel";
  Keep(*closed, "keyboard-settings-closed.png");
  EXPECT_LT(Beside(*panel) * 3, Beside(*machine) * 2) << "the panel dims the machine";
  EXPECT_NEAR(Beside(*closed), Beside(*machine), 30) << "Escape closed it";
  EXPECT_EQ(game.Saved("SpinCount"), std::nullopt) << "the space bar under the panel did nothing";
  ASSERT_TRUE(game.Key("space"));
  EXPECT_EQ(game.WaitForSaved("SpinCount", "1"), "1") << "the machine takes the key again";
  EXPECT_EQ(game.Quit(), 0);
}

TEST_F(KeyboardWindowTest, ThePaysScreenOpensFromItsButtonAndClosesWithEscape) {
  testing::GameWindow game = Start();
  ASSERT_TRUE(game.Open());
  const auto machine = game.Look();
  ASSERT_TRUE(machine);
  Keep(*machine, "keyboard-before-pays.png");
  ASSERT_TRUE(game.Click(testing::kPays));
  const auto pays = game.WaitUntilShows(
      [&](const WindowPicture& p) { return Beside(p) * 3 < Beside(*machine) * 2; });
  ASSERT_TRUE(pays) << "the pays screen never opened";
  Keep(*pays, "pays-screen.png");
  ASSERT_TRUE(game.Key("Escape"));
  const auto closed = game.WaitUntilShows(
      [&](const WindowPicture& p) { return std::abs(Beside(p) - Beside(*machine)) <= 30; });
  ASSERT_TRUE(closed) << "Escape never closed the pays screen";
  Keep(*closed, "pays-screen-closed.png");
  EXPECT_LT(Beside(*pays) * 3, Beside(*machine) * 2);
  EXPECT_NEAR(Beside(*closed), Beside(*machine), 30);
  EXPECT_EQ(game.Quit(), 0);
}

TEST_F(KeyboardWindowTest, TheWindowsSizeIsKeptAfterARestart) {
  {
    testing::GameWindow game = Start();
    ASSERT_TRUE(game.Open());
    ASSERT_TRUE(game.Xdotool("windowsize %w 450 800"));
    // Drawn at the new size, the game has taken it in.
    EXPECT_TRUE(game.WaitUntilShows([](const WindowPicture& p) {
      return DrawnAt(p, {450, 800});
    })) << "never drawn at 450 x 800";
    EXPECT_EQ(game.Size(), (std::pair{450, 800}));
    EXPECT_EQ(game.Quit(), 0);
  }
  const std::string kept = testing::ReadFile(data.path() / "window.txt");
  EXPECT_NE(kept.find("width 450\n"), std::string::npos) << kept;
  EXPECT_NE(kept.find("height 800\n"), std::string::npos) << kept;
  EXPECT_NE(kept.find("fullscreen 0\n"), std::string::npos) << kept;

  testing::GameWindow again = Start();
  ASSERT_TRUE(again.Open());
  EXPECT_EQ(again.Size(), (std::pair{450, 800})) << "opened as it was left";
  ASSERT_TRUE(again.Screenshot(testing::ScreenshotPath("kept-window.png", data.path())));
  EXPECT_EQ(again.Quit(), 0);
}

// Under a window manager, which hangs its title bar and border around the
// window: moved by the player, closed and started again and again, it opens
// where it was left every time, not a title bar lower each time.
TEST_F(KeyboardWindowTest, TheWindowsPlaceIsKeptOverRestartsUnderAWindowManager) {
  const testing::WindowManager manager(display);
  if (!manager.ready()) GTEST_SKIP() << "needs openbox and xprop";
  std::optional<std::pair<int, int>> left;
  {
    testing::GameWindow game = Start();
    ASSERT_TRUE(game.Open());
    const auto opened = game.Position();
    ASSERT_TRUE(game.Xdotool("windowmove %w 50 40"));
    left = testing::WaitFor(
        [&]() -> std::optional<std::pair<int, int>> {
          const auto now = game.Position();
          if (now && now != opened) return now;
          return std::nullopt;
        },
        testing::kPatience);
    ASSERT_TRUE(left) << "never moved";
    EXPECT_EQ(game.Quit(), 0);
  }
  for (int start = 1; start <= 3; ++start) {
    testing::GameWindow again = Start();
    ASSERT_TRUE(again.Open());
    EXPECT_EQ(again.Position(), left)
        << "start " << start << ": " << testing::ReadFile(data.path() / "window.txt");
    EXPECT_EQ(again.Quit(), 0);
  }
}

TEST_F(KeyboardWindowTest, ADamagedWindowFileOpensTheDefaultWindow) {
  testing::WriteFile(data.path() / "window.txt", "width 450\nheight ");
  testing::GameWindow game = Start();
  ASSERT_TRUE(game.Open());
  const auto size = game.Size();
  ASSERT_TRUE(size);
  EXPECT_EQ(size->second, 1728) << "nine tenths of the 1920-pixel screen";
  EXPECT_EQ(game.Quit(), 0);
  EXPECT_NE(testing::ReadFile(data.path() / "window.txt").find("height 1728\n"), std::string::npos)
      << "written whole again";
}

TEST_F(KeyboardWindowTest, F11TurnsFullScreenOnAndItIsKeptAfterARestart) {
  const testing::WindowManager manager(display);
  if (!manager.ready()) GTEST_SKIP() << "needs openbox and xprop";
  {
    testing::GameWindow game = Start();
    ASSERT_TRUE(game.Open());
    const auto windowed = game.Size();
    ASSERT_TRUE(game.Key("F11"));
    EXPECT_EQ(game.WaitForSize({1080, 1920}), (std::pair{1080, 1920})) << "the whole screen";
    EXPECT_EQ(game.Quit(), 0);
    const std::string kept = testing::ReadFile(data.path() / "window.txt");
    EXPECT_NE(kept.find("fullscreen 1\n"), std::string::npos) << kept;
    ASSERT_TRUE(windowed);
    EXPECT_NE(kept.find("height " + std::to_string(windowed->second) + "\n"), std::string::npos)
        << "the window's own size waits for its return: " << kept;
  }
  testing::GameWindow again = Start();
  ASSERT_TRUE(again.Open());
  EXPECT_EQ(again.WaitForSize({1080, 1920}), (std::pair{1080, 1920})) << "full screen again";
  ASSERT_TRUE(again.Key("F11"));
  const auto back = testing::WaitFor(
      [&]() -> std::optional<std::pair<int, int>> {
        const auto size = again.Size();
        if (size && size->first < 1080) return size;
        return std::nullopt;
      },
      testing::kPatience);
  ASSERT_TRUE(back) << "still full screen";
  EXPECT_LT(back->first, 1080) << "and out of it";
  EXPECT_EQ(again.Quit(), 0);
}

}  // namespace
}  // namespace briskal
