// The keyboard and the kept window in a real window under Xvfb: real key
// presses and window changes from xdotool, the saved state read back with
// briskal-prefs, and the window settings file read as the next start reads it.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_directory.h"
#include "tests/support/window_session.h"

namespace briskal {
namespace {

using namespace std::chrono_literals;

// The corner buttons, 40 units in from the top corners of the 640 x 1137.78
// canvas of the default 1080 x 1920 screen.
constexpr Vec2 kSetting{280, 528.89f};
constexpr Vec2 kPays{-280, 528.89f};
constexpr Vec2 kBesideThePanels{300, -500};  // the machine, right of every panel

// The mean brightness (r + g + b) of the 9 x 9 window pixels around a canvas point.
std::optional<int> BrightnessAt(testing::GameWindow& game, const std::filesystem::path& png,
                                Vec2 canvas) {
  const auto centre = game.WindowPixel(canvas);
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!centre || !loaded) return std::nullopt;
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!picture) return std::nullopt;
  int sum = 0, count = 0;
  for (int y = centre->second - 4; y <= centre->second + 4; ++y)
    for (int x = centre->first - 4; x <= centre->first + 4; ++x) {
      if (x < 0 || y < 0 || x >= picture->w || y >= picture->h) continue;
      const auto* p =
          static_cast<const std::uint8_t*>(picture->pixels) + y * picture->pitch + x * 4;
      sum += p[0] + p[1] + p[2];
      ++count;
    }
  SDL_FreeSurface(picture);
  if (count == 0) return std::nullopt;
  return sum / count;
}

std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The window's size in pixels, as the X server has it.
std::optional<std::pair<int, int>> WindowSize(testing::GameWindow& game) {
  const auto geometry = game.Xdotool("getwindowgeometry --shell %w");
  if (!geometry) return std::nullopt;
  const auto field = [&](const std::string& name) {
    const auto at = geometry->find(name + "=");
    return at == std::string::npos ? -1 : std::stoi(geometry->substr(at + name.size() + 1));
  };
  return std::pair{field("WIDTH"), field("HEIGHT")};
}

class KeyboardWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!display.ready()) GTEST_SKIP() << "needs Xvfb and xdotool";
  }
  // Without an ad network a closed window is gone at once, with no
  // interstitial in the way.
  testing::GameWindow Start() {
    return testing::GameWindow(display, data.path(), {"--ads", "none"});
  }
  std::optional<int> Shot(testing::GameWindow& game, const std::string& name, Vec2 at) {
    const auto png = testing::ScreenshotPath(name, data.path());
    if (!game.Screenshot(png)) return std::nullopt;
    return BrightnessAt(game, png, at);
  }

  const testing::XvfbDisplay display;
  const testing::TempDirectory data;
};

TEST_F(KeyboardWindowTest, TheSpaceBarSpinsTheMachine) {
  testing::GameWindow game = Start();
  ASSERT_TRUE(game.Open());
  ASSERT_TRUE(game.Key("space"));
  EXPECT_EQ(game.WaitForSaved("SpinCount", "1"), "1") << "the space bar's spin was saved";
  std::this_thread::sleep_for(3s);  // a win counts up before the next spin
  ASSERT_TRUE(game.Key("b"));       // bet 3 steps to 1
  ASSERT_TRUE(game.Key("Return"));
  EXPECT_EQ(game.WaitForSaved("SpinCount", "2"), "2") << "Enter spins too";
  EXPECT_EQ(game.WaitForSaved("Bet", "1"), "1") << "at the bet B chose";
  EXPECT_EQ(game.Quit(), 0);
}

TEST_F(KeyboardWindowTest, EscapeClosesTheSettingsPanel) {
  testing::GameWindow game = Start();
  ASSERT_TRUE(game.Open());
  std::this_thread::sleep_for(500ms);
  const auto machine = Shot(game, "keyboard-machine.png", kBesideThePanels);
  ASSERT_TRUE(game.Click(kSetting));
  std::this_thread::sleep_for(700ms);
  const auto panel = Shot(game, "keyboard-settings-panel.png", kBesideThePanels);
  ASSERT_TRUE(game.Key("space"));  // under the panel: nothing
  ASSERT_TRUE(game.Key("Escape"));
  std::this_thread::sleep_for(700ms);
  const auto closed = Shot(game, "keyboard-settings-closed.png", kBesideThePanels);
  ASSERT_TRUE(machine && panel && closed);
  EXPECT_LT(*panel * 3, *machine * 2) << "the panel dims the machine";
  EXPECT_NEAR(*closed, *machine, 30) << "Escape closed it";
  EXPECT_EQ(game.Saved("SpinCount"), std::nullopt) << "the space bar under the panel did nothing";
  ASSERT_TRUE(game.Key("space"));
  EXPECT_EQ(game.WaitForSaved("SpinCount", "1"), "1") << "the machine takes the key again";
  EXPECT_EQ(game.Quit(), 0);
}

TEST_F(KeyboardWindowTest, ThePaysScreenOpensFromItsButtonAndClosesWithEscape) {
  testing::GameWindow game = Start();
  ASSERT_TRUE(game.Open());
  std::this_thread::sleep_for(500ms);
  const auto machine = Shot(game, "keyboard-before-pays.png", kBesideThePanels);
  ASSERT_TRUE(game.Click(kPays));
  std::this_thread::sleep_for(700ms);
  const auto pays = Shot(game, "pays-screen.png", kBesideThePanels);
  ASSERT_TRUE(game.Key("Escape"));
  std::this_thread::sleep_for(700ms);
  const auto closed = Shot(game, "pays-screen-closed.png", kBesideThePanels);
  ASSERT_TRUE(machine && pays && closed);
  EXPECT_LT(*pays * 3, *machine * 2);
  EXPECT_NEAR(*closed, *machine, 30);
  EXPECT_EQ(game.Quit(), 0);
}

TEST_F(KeyboardWindowTest, TheWindowsSizeIsKeptAfterARestart) {
  {
    testing::GameWindow game = Start();
    ASSERT_TRUE(game.Open());
    ASSERT_TRUE(game.Xdotool("windowsize %w 450 800"));
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(WindowSize(game), (std::pair{450, 800}));
    EXPECT_EQ(game.Quit(), 0);
  }
  const std::string kept = FileText(data.path() / "window.txt");
  EXPECT_NE(kept.find("width 450\n"), std::string::npos) << kept;
  EXPECT_NE(kept.find("height 800\n"), std::string::npos) << kept;
  EXPECT_NE(kept.find("fullscreen 0\n"), std::string::npos) << kept;

  testing::GameWindow again = Start();
  ASSERT_TRUE(again.Open());
  EXPECT_EQ(WindowSize(again), (std::pair{450, 800})) << "opened as it was left";
  ASSERT_TRUE(again.Screenshot(testing::ScreenshotPath("kept-window.png", data.path())));
  EXPECT_EQ(again.Quit(), 0);
}

TEST_F(KeyboardWindowTest, ADamagedWindowFileOpensTheDefaultWindow) {
  std::ofstream(data.path() / "window.txt") << "width 450\nheight ";
  testing::GameWindow game = Start();
  ASSERT_TRUE(game.Open());
  const auto size = WindowSize(game);
  ASSERT_TRUE(size);
  EXPECT_EQ(size->second, 1728) << "nine tenths of the 1920-pixel screen";
  EXPECT_EQ(game.Quit(), 0);
  EXPECT_NE(FileText(data.path() / "window.txt").find("height 1728\n"), std::string::npos)
      << "written whole again";
}

TEST_F(KeyboardWindowTest, F11TurnsFullScreenOnAndItIsKeptAfterARestart) {
  const testing::WindowManager manager(display);
  if (!manager.ready()) GTEST_SKIP() << "needs openbox and xprop";
  {
    testing::GameWindow game = Start();
    ASSERT_TRUE(game.Open());
    const auto windowed = WindowSize(game);
    ASSERT_TRUE(game.Key("F11"));
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(WindowSize(game), (std::pair{1080, 1920})) << "the whole screen";
    EXPECT_EQ(game.Quit(), 0);
    const std::string kept = FileText(data.path() / "window.txt");
    EXPECT_NE(kept.find("fullscreen 1\n"), std::string::npos) << kept;
    ASSERT_TRUE(windowed);
    EXPECT_NE(kept.find("height " + std::to_string(windowed->second) + "\n"), std::string::npos)
        << "the window's own size waits for its return: " << kept;
  }
  testing::GameWindow again = Start();
  ASSERT_TRUE(again.Open());
  std::this_thread::sleep_for(1500ms);
  EXPECT_EQ(WindowSize(again), (std::pair{1080, 1920})) << "full screen again";
  ASSERT_TRUE(again.Key("F11"));
  std::this_thread::sleep_for(1500ms);
  const auto back = WindowSize(again);
  ASSERT_TRUE(back);
  EXPECT_LT(back->first, 1080) << "and out of it";
  EXPECT_EQ(again.Quit(), 0);
}

}  // namespace
}  // namespace briskal
