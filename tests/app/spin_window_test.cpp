// The real briskal-slots in a real window under Xvfb: a real mouse click on
// "Spin" from xdotool, then the saved state read back with briskal-prefs.

#include <gtest/gtest.h>

#include "tests/support/on_screen.h"
#include "tests/support/temp_directory.h"
#include "tests/support/window_session.h"

namespace briskal {
namespace {

using testing::kSpin;

// The reels and the counters under them, where a spin plays out.
constexpr Vec2 kReelsAndCounters{0, -145};
constexpr Vec2 kReelsAndCountersSize{600, 370};

TEST(SpinWindowTest, AClickOnSpinInARealWindowIsSavedAsOneSpin) {
  const testing::XvfbDisplay display;
  if (!display.ready()) GTEST_SKIP() << "needs Xvfb and xdotool";
  const testing::TempDirectory data;
  testing::GameWindow game(display, data.path());
  ASSERT_TRUE(game.Open()) << "no window appeared, or the game never started";

  ASSERT_TRUE(game.Click(kSpin));
  EXPECT_EQ(game.WaitForSaved("SpinCount", "1"), "1") << "the spin's result was never saved";
  // The win counts up; nothing more is saved.
  const auto shot = game.WaitUntilStill(kReelsAndCounters, kReelsAndCountersSize);
  ASSERT_TRUE(shot) << "the reels and the counters never came to rest";
  shot->Save(testing::ScreenshotPath("after-spin.png", data.path()));

  // The window as the X server shows it: the machine, not an empty frame.
  const testing::Rgb colour = shot->At(kSpin);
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
