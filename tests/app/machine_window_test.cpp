// The machine in a real window under Xvfb, as a player sees it: a window
// dragged wide is filled by the pattern around the machine, and a winning
// line of three-bars shows the payline between their bars and the banner
// fading. Each leaves its screenshot for people to look at.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "persistence/prefs_key_material.h"
#include "persistence/security_player_prefs.h"
#include "platform/sqlite_store.h"
#include "tests/support/first_spin.h"
#include "tests/support/on_screen.h"
#include "tests/support/temp_directory.h"
#include "tests/support/window_session.h"

namespace briskal {
namespace {

using testing::kSpin;
using testing::Rgb;
using testing::WindowPicture;

// How many of a grid of pixels in the margins beside the machine are black.
int BlackInTheMargins(const WindowPicture& picture) {
  int black = 0;
  for (int y = 5; y < 600; y += 15)
    for (int x : {5, 100, 250, 750, 900, 995}) {
      const Rgb c = picture.Pixel(x, y);
      if (c.r < 8 && c.g < 8 && c.b < 8) ++black;
    }
  return black;
}

TEST(MachineWindowTest, AWindowDraggedWideIsFilledByThePatternAroundTheMachine) {
  const testing::XvfbDisplay display;
  if (!display.ready()) GTEST_SKIP() << "needs Xvfb and xdotool";
  const testing::TempDirectory data;
  testing::GameWindow game(display, data.path());
  ASSERT_TRUE(game.Open());
  ASSERT_TRUE(game.Xdotool("windowsize %w 1000 600"));

  // Until the game has drawn at the new size, the new margins are black.
  const auto picture = game.WaitUntilShows([](const WindowPicture& p) {
    return p.width() == 1000 && BlackInTheMargins(p) == 0 && ShowsTheMachine(p);
  });
  ASSERT_TRUE(picture) << "the game never drew the wide window whole";
  picture->Save(testing::ScreenshotPath("wide-window.png", data.path()));
  EXPECT_EQ(picture->width(), 1000);
  EXPECT_EQ(BlackInTheMargins(*picture), 0) << "the margins beside the machine show the pattern";
  const Rgb key =
      picture->Pixel(picture->WindowPixel(kSpin).first, picture->WindowPixel(kSpin).second);
  EXPECT_GT(key.r, 2 * key.b) << "the red Spin key keeps its place";
  EXPECT_EQ(game.Quit(), 0);
}

// The top row of the house banner's strip, found up its right half, where
// neither its picture nor its words are: past the magenta of the strip and
// the bright rim along its top. -1 when there is no strip.
int StripTop(const WindowPicture& picture) {
  const int x = picture.width() * 3 / 4;
  int y = picture.height() - 1;
  const auto magenta = [&](int row) {
    const Rgb c = picture.Pixel(x, row);
    return c.r > 2 * c.g && c.b > 2 * c.g && c.r + c.b > 120;
  };
  while (y > 0 && !magenta(y)) --y;  // its dark lower edge
  if (y == 0) return -1;
  while (y > 0 && magenta(y - 1)) --y;
  while (y > 0 && picture.Pixel(x, y - 1).brightness() > 300) --y;  // the rim
  return y;
}

// Whether the foot of the cabinet's frame shows above the strip: up the
// middle from the strip, the pattern first, bluer than red even in the
// frame's shadow, where the frame's own plum is as red as blue; then, a few
// rows up, the gold edge of the frame.
bool FrameFootAbove(const WindowPicture& picture, int stripTop) {
  const int x = picture.width() / 2;
  for (int y = stripTop - 3; y < stripTop; ++y) {
    const Rgb c = picture.Pixel(x, y);
    if (c.b <= c.r + 5) return false;
  }
  for (int y = stripTop - 4; y > stripTop - 16; --y) {
    const Rgb c = picture.Pixel(x, y);
    if (c.r > 100 && c.r > 2 * c.b) return true;
  }
  return false;
}

// A start in a landscape window: the cabinet stands above the banner's
// strip, the foot of its frame in sight.
TEST(MachineWindowTest, AfterALandscapeStartTheMachineStandsAboveTheBanner) {
  const testing::XvfbDisplay display;
  if (!display.ready()) GTEST_SKIP() << "needs Xvfb and xdotool";
  const testing::TempDirectory data;
  std::ofstream(data.path() / "window.txt") << "width 1080\nheight 600\nfullscreen 0\n";
  testing::GameWindow game(display, data.path());
  ASSERT_TRUE(game.Open());
  const auto picture = game.WaitUntilShows([](const WindowPicture& p) {
    return p.width() == 1080 && p.height() == 600 && StripTop(p) > 0;
  });
  ASSERT_TRUE(picture) << "no banner along the bottom";
  // Once the banner is there, the cabinet takes its stand at once.
  const auto still = game.WaitUntilStill({0, 0}, {640, 1136});
  ASSERT_TRUE(still);
  still->Save(testing::ScreenshotPath("window-landscape.png", data.path()));
  const int top = StripTop(*still);
  EXPECT_GT(top, 500) << "a strip along the bottom";
  EXPECT_TRUE(FrameFootAbove(*still, top)) << "the foot of the frame shows above the strip";
  EXPECT_TRUE(ShowsTheMachine(*still));
  EXPECT_EQ(game.Quit(), 0);
}

// The result banner over the middle of the reels: its blue letters.
constexpr Vec2 kBannerLetters{100, 10};
int BannerBlue(const WindowPicture& picture) {
  return picture.At(kBannerLetters).b;
}

TEST(MachineWindowTest, ThreeBarsOnThePaylineAndTheBannerFadingOut) {
  const testing::XvfbDisplay display("1080x1920x24");
  if (!display.ready()) GTEST_SKIP() << "needs Xvfb and xdotool";
  const auto rigged = testing::FirstSpinWhere([](const testing::FirstSpin& spin) {
    return spin.window[0][1] == SYMBOL_THREE_BAR && spin.window[1][1] == SYMBOL_THREE_BAR &&
           spin.window[2][1] == SYMBOL_THREE_BAR;
  });
  ASSERT_TRUE(rigged);
  const testing::TempDirectory data;
  testing::GameWindow game(display, data.path(), {"--seed", std::to_string(rigged->seed)});
  ASSERT_TRUE(game.Open());
  const auto before = game.Look();
  ASSERT_TRUE(before);
  const int reelsBlue = BannerBlue(*before);
  ASSERT_TRUE(game.Click(kSpin));
  ASSERT_EQ(game.WaitForSaved("SpinCount", "1"), "1");

  // The banner stands for 2 s from the result and fades over its last half.
  const auto standing =
      game.WaitUntilShows([&](const WindowPicture& p) { return BannerBlue(p) > 150; });
  ASSERT_TRUE(standing) << "no result banner";
  standing->Save(testing::ScreenshotPath("banner-standing.png", data.path()));
  const int fullBlue = BannerBlue(*standing);
  const auto fading = game.WaitUntilShows([&](const WindowPicture& p) {
    return BannerBlue(p) < fullBlue - (fullBlue - reelsBlue) / 3;
  });
  ASSERT_TRUE(fading) << "the banner never faded";
  fading->Save(testing::ScreenshotPath("banner-fading.png", data.path()));
  const auto line =
      game.WaitUntilShows([&](const WindowPicture& p) { return BannerBlue(p) <= reelsBlue + 10; });
  ASSERT_TRUE(line) << "the banner never went";
  line->Save(testing::ScreenshotPath("three-bars-on-the-payline.png", data.path()));

  // The payline's red runs through the gap between the middle and the lower
  // bar of the middle reel's three-bar, not over a bar's lettering.
  const auto onLine = line->WindowPixel({0, -90});
  const Rgb red = line->Pixel(onLine.first, onLine.second);
  EXPECT_GT(red.r, 2 * red.g) << "the payline is drawn there";
  EXPECT_EQ(testing::Number(game.Saved("WinAll")), rigged->win) << "the line the seed promised";
  EXPECT_EQ(game.Quit(), 0);
}

// The pays screen at bet 3, from the "?" in the corner.
TEST(MachineWindowTest, ThePaysScreenOpensAtTheBet) {
  const testing::XvfbDisplay display;
  if (!display.ready()) GTEST_SKIP() << "needs Xvfb and xdotool";
  const testing::TempDirectory data;
  {
    SqliteStore store = SqliteStore::Open(data.path());
    SecurityPlayerPrefs(store, DefaultPrefsKeyMaterial()).SetInt("Bet", 3);
  }
  testing::GameWindow game(display, data.path());
  ASSERT_TRUE(game.Open());
  const auto machine = game.Look();
  ASSERT_TRUE(machine);
  ASSERT_TRUE(game.Click(testing::kPays));
  constexpr Vec2 kBesideThePanel{300, -400};
  const auto pays = game.WaitUntilShows([&](const WindowPicture& p) {
    return p.At(kBesideThePanel).brightness() * 3 < machine->At(kBesideThePanel).brightness() * 2;
  });
  ASSERT_TRUE(pays) << "the pays screen never opened";
  const auto still = game.WaitUntilStill({0, 0}, {540, 930});
  ASSERT_TRUE(still);
  still->Save(testing::ScreenshotPath("pays-screen.png", data.path()));
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
}  // namespace briskal
