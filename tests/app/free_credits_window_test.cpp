// The free-credits loop in a real window under Xvfb, with the house ads: a
// player with nothing left presses Spin, the free-credits screen opens, the
// hourly bonus pays, the screen closes behind an interstitial, a video
// watched to its end pays 20; the saved state shows it afterwards. Real X clicks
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
constexpr Vec2 kFreeCredits{-230, -400};
constexpr Vec2 kHourlyButton{0, 80};
constexpr Vec2 kVideoButton{0, -280};
constexpr Vec2 kClose{260, 370};
constexpr Vec2 kAlertButton{0, -120};
constexpr Vec2 kInterstitialClose{266, 376};  // the house card's cross
// The house ads' 1.5-second load, the cross that wakes after 3 seconds and
// the 15-second video, each with a margin.
constexpr auto kLoad = 2500ms;
constexpr auto kCrossWakes = 3500ms;
constexpr auto kVideo = 16500ms;

// What a player who has played the balance down to nothing, an hour after
// the last hourly bonus, has saved.
void SaveABrokePlayerWithTheHourlyBonusDue(const std::filesystem::path& data) {
  SqliteStore store = SqliteStore::Open(data);
  SecurityPlayerPrefs prefs(store, DefaultPrefsKeyMaterial());
  prefs.SetLong("Credit", 0);
  prefs.SetLong("SpinCount", 120);
  prefs.SetString("hourly", FormatDateTime(std::chrono::system_clock::now() - 1min));
}

// The saved time lies `after` the click, to the second it was saved with.
void ExpectSavedAbout(const testing::GameWindow& game, std::string_view key,
                      std::chrono::system_clock::time_point clicked,
                      std::chrono::system_clock::duration after) {
  const auto saved = ParseDateTime(game.Saved(key).value_or(""));
  ASSERT_TRUE(saved.has_value()) << key;
  EXPECT_GE(*saved, std::chrono::floor<std::chrono::seconds>(clicked) + after - 1s) << key;
  EXPECT_LE(*saved, std::chrono::system_clock::now() + after) << key;
}

TEST(FreeCreditsWindowTest, ABrokePlayerTopsUpFromTheHourlyAndTheVideoBonus) {
  const testing::XvfbDisplay display;
  if (!display.ready()) GTEST_SKIP() << "needs Xvfb and xdotool";
  const testing::TempDirectory data;
  SaveABrokePlayerWithTheHourlyBonusDue(data.path());
  testing::GameWindow game(display, data.path());
  ASSERT_TRUE(game.Open()) << "no window appeared, or the game never started";
  std::this_thread::sleep_for(kLoad);

  // Nothing to bet: the free-credits screen opens.
  ASSERT_TRUE(game.Click(kSpin));
  std::this_thread::sleep_for(1s);
  ASSERT_TRUE(game.Screenshot(testing::ScreenshotPath("free-credits-screen.png", data.path())));
  EXPECT_EQ(game.Saved("SpinCount"), "120") << "no spin was taken";

  const auto hourlyClicked = std::chrono::system_clock::now();
  ASSERT_TRUE(game.Click(kHourlyButton));
  EXPECT_EQ(game.WaitForSaved("Credit", "50"), "50") << "the hourly bonus pays 50";

  // The screen closes behind an interstitial, whose cross wakes after a while.
  ASSERT_TRUE(game.Click(kClose));
  std::this_thread::sleep_for(1s);
  ASSERT_TRUE(
      game.Screenshot(testing::ScreenshotPath("free-credits-interstitial.png", data.path())));
  std::this_thread::sleep_for(kCrossWakes);
  ASSERT_TRUE(game.Click(kInterstitialClose));
  std::this_thread::sleep_for(1s);

  // The machine takes presses again: the screen opens once more, and the
  // video bonus plays its video to the end.
  ASSERT_TRUE(game.Click(kFreeCredits));
  std::this_thread::sleep_for(1s);
  ASSERT_TRUE(game.Click(kVideoButton));
  std::this_thread::sleep_for(kVideo);
  ASSERT_TRUE(game.Screenshot(testing::ScreenshotPath("reward-alert.png", data.path())));
  EXPECT_EQ(game.Saved("Credit"), "50") << "nothing paid before COLLECT";
  const auto videoCollected = std::chrono::system_clock::now();
  ASSERT_TRUE(game.Click(kAlertButton));
  EXPECT_EQ(game.WaitForSaved("Credit", "70"), "70") << "COLLECT pays 20";
  std::this_thread::sleep_for(1500ms);
  ASSERT_TRUE(game.Screenshot(testing::ScreenshotPath("free-credits-collected.png", data.path())));

  // After a watched video the screen closes with no interstitial in the way.
  ASSERT_TRUE(game.Click(kClose));
  std::this_thread::sleep_for(1s);
  ASSERT_TRUE(game.Click(kSpin));
  EXPECT_EQ(game.WaitForSaved("SpinCount", "121"), "121") << "the machine spins at once";
  EXPECT_EQ(game.Quit(), 0) << "the game quits cleanly";

  ExpectSavedAbout(game, "hourly", hourlyClicked, 1h);
  ExpectSavedAbout(game, "ad", videoCollected, 3min);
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
