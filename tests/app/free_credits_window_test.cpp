// The free-credits loop in a real window under Xvfb: a player with nothing
// left presses Spin, the free-credits screen opens, the hourly bonus pays,
// and the screen closes; the saved state shows it afterwards. Real X clicks
// from xdotool; the saved state is prepared, and read back, through the
// protected store the game itself uses.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "persistence/date_time_text.h"
#include "persistence/prefs_key_material.h"
#include "persistence/security_player_prefs.h"
#include "platform/sqlite_store.h"
#include "tests/support/temp_directory.h"
#include "tests/support/window_session.h"

namespace briskal {
namespace {

using namespace std::chrono_literals;

// Canvas points of the buttons, from the canvas centre, y up.
constexpr Vec2 kSpin{220, -400};
constexpr Vec2 kHourlyButton{0, 80};
constexpr Vec2 kClose{260, 370};

// What a player who has played the balance down to nothing, an hour after
// the last hourly bonus, has saved.
void SaveABrokePlayerWithTheHourlyBonusDue(const std::filesystem::path& data) {
  SqliteStore store = SqliteStore::Open(data);
  SecurityPlayerPrefs prefs(store, DefaultPrefsKeyMaterial());
  prefs.SetLong("Credit", 0);
  prefs.SetLong("SpinCount", 120);
  prefs.SetString("hourly", FormatDateTime(std::chrono::system_clock::now() - 1min));
}

TEST(FreeCreditsWindowTest, ABrokePlayerCollectsTheHourlyBonus) {
  const testing::XvfbDisplay display;
  if (!display.ready()) GTEST_SKIP() << "needs Xvfb and xdotool";
  const testing::TempDirectory data;
  SaveABrokePlayerWithTheHourlyBonusDue(data.path());
  testing::GameWindow game(display, data.path());
  ASSERT_TRUE(game.Open()) << "no window appeared, or the game never started";

  ASSERT_TRUE(game.Click(kSpin));  // nothing to bet: the free-credits screen opens
  std::this_thread::sleep_for(1500ms);
  ASSERT_TRUE(game.Screenshot(testing::ScreenshotPath("free-credits-screen.png", data.path())));
  EXPECT_EQ(game.Saved("SpinCount"), "120") << "no spin was taken";

  const auto clicked = std::chrono::system_clock::now();
  ASSERT_TRUE(game.Click(kHourlyButton));
  EXPECT_EQ(game.WaitForSaved("Credit", "50"), "50") << "the hourly bonus pays 50";
  std::this_thread::sleep_for(1500ms);  // the balance counts up on this screen
  ASSERT_TRUE(game.Screenshot(testing::ScreenshotPath("free-credits-collected.png", data.path())));

  ASSERT_TRUE(game.Click(kClose));
  std::this_thread::sleep_for(1s);
  ASSERT_TRUE(game.Screenshot(testing::ScreenshotPath("free-credits-closed.png", data.path())));
  EXPECT_EQ(game.Quit(), 0) << "the game quits cleanly";

  EXPECT_EQ(testing::Number(game.Saved("Credit")), 50);
  const auto hourly = ParseDateTime(game.Saved("hourly").value_or(""));
  ASSERT_TRUE(hourly.has_value());
  EXPECT_GE(*hourly, std::chrono::floor<std::chrono::seconds>(clicked) + 1h - 1s);
  EXPECT_LE(*hourly, std::chrono::system_clock::now() + 1h);
}

// The settings button sits 40 units in from the top-right corner of the
// visible canvas: 640 x 1137.78 on the default 1080 x 1920 screen.
constexpr Vec2 kSetting{280, 528.89f};
constexpr Vec2 kSoundSwitch{0, 310};
constexpr Vec2 kPanelClose{260, 390};

TEST(SettingsPanelWindowTest, TheSoundSwitchIsSavedForTheNextStart) {
  const testing::XvfbDisplay display;
  if (!display.ready()) GTEST_SKIP() << "needs Xvfb and xdotool";
  const testing::TempDirectory data;
  {
    testing::GameWindow game(display, data.path());
    ASSERT_TRUE(game.Open());
    ASSERT_TRUE(game.Click(kSetting));
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(game.Screenshot(testing::ScreenshotPath("settings-panel.png", data.path())));
    ASSERT_TRUE(game.Click(kSoundSwitch));
    EXPECT_EQ(game.WaitForSaved("isSound", "False"), "False");
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(
        game.Screenshot(testing::ScreenshotPath("settings-panel-sound-off.png", data.path())));
    ASSERT_TRUE(game.Click(kPanelClose));
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(game.Quit(), 0);
  }
  testing::GameWindow again(display, data.path());
  ASSERT_TRUE(again.Open());
  ASSERT_TRUE(again.Click(kSetting));
  std::this_thread::sleep_for(1s);
  ASSERT_TRUE(
      again.Screenshot(testing::ScreenshotPath("settings-panel-restarted.png", data.path())));
  EXPECT_EQ(again.Saved("isSound"), "False") << "opening the panel changes nothing";
  EXPECT_EQ(again.Quit(), 0);
}

}  // namespace
}  // namespace briskal
