// The real briskal-slots in a real window under Xvfb: a real mouse click on
// "Spin" from xdotool, then the saved state read back with briskal-prefs.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "tests/support/temp_directory.h"
#include "tests/support/window_session.h"

namespace briskal {
namespace {

using namespace std::chrono_literals;

// Where "Spin" sits on the machine screen, from the canvas centre, y up.
constexpr Vec2 kSpin{220, -400};

TEST(SpinWindowTest, AClickOnSpinInARealWindowIsSavedAsOneSpin) {
  const testing::XvfbDisplay display;
  if (!display.ready()) GTEST_SKIP() << "needs Xvfb and xdotool";
  const testing::TempDirectory data;
  testing::GameWindow game(display, data.path());
  ASSERT_TRUE(game.Open()) << "no window appeared, or the game never started";

  ASSERT_TRUE(game.Click(kSpin));
  EXPECT_EQ(game.WaitForSaved("SpinCount", "1"), "1") << "the spin's result was never saved";
  std::this_thread::sleep_for(2s);  // the win counts up; nothing more is saved

  // The window as the X server shows it: the machine, not an empty frame.
  const auto shot = testing::ScreenshotPath("after-spin.png", data.path());
  ASSERT_TRUE(game.Screenshot(shot));
  SDL_Surface* picture = IMG_Load(shot.c_str());
  ASSERT_NE(picture, nullptr);
  const auto spin = game.WindowPixel(kSpin);
  ASSERT_TRUE(spin.has_value());
  SDL_Color colour{};
  const auto* row =
      static_cast<const std::uint8_t*>(picture->pixels) + spin->second * picture->pitch;
  SDL_GetRGB(reinterpret_cast<const std::uint32_t*>(row)[spin->first], picture->format, &colour.r,
             &colour.g, &colour.b);
  SDL_FreeSurface(picture);
  EXPECT_GT(colour.r, colour.b) << "the red Spin button is where the click went";
  EXPECT_EQ(game.Quit(), 0) << "the game quits cleanly";

  const auto winAll = testing::Number(game.Saved("WinAll"));
  ASSERT_TRUE(winAll.has_value());
  EXPECT_GE(*winAll, 0);
  EXPECT_EQ(testing::Number(game.Saved("SpinCount")), 1);
  EXPECT_EQ(testing::Number(game.Saved("Credit")), 300 - 3 + *winAll);
  EXPECT_EQ(testing::Number(game.Saved("Bet")), 3);
}

}  // namespace
}  // namespace briskal
