// The free-credits loop in a real window under Xvfb, with the house ads: a
// player with nothing left presses Spin, the free-credits screen opens, the
// hourly bonus pays, the screen closes behind an interstitial, a video
// watched to its end pays 20; the saved state shows it afterwards. Real X clicks
// from xdotool; the saved state is prepared, and read back, through the
// protected store the game itself uses.

#include <gtest/gtest.h>

#include <chrono>

#include "persistence/date_time_text.h"
#include "persistence/prefs_key_material.h"
#include "persistence/security_player_prefs.h"
#include "platform/sqlite_store.h"
#include "tests/support/on_screen.h"
#include "tests/support/temp_directory.h"
#include "tests/support/window_session.h"

namespace briskal {
namespace {

using namespace std::chrono_literals;

using Clock = std::chrono::steady_clock;
using testing::kFreeCredits;
using testing::kSpin;
using testing::WindowPicture;

// Canvas points of the buttons, from the canvas centre, y up.
constexpr Vec2 kHourlyButton{0, 80};
constexpr Vec2 kDailyButton{0, -80};
constexpr Vec2 kVideoButton{0, -280};
constexpr Vec2 kClose{260, 370};
constexpr Vec2 kAlertButton{0, -120};
// The balance on the free-credits screen.
constexpr Vec2 kCurrentCredits{0, 252};
constexpr Vec2 kCurrentCreditsSize{250, 50};
// The house video plays for 15 seconds of the game's time.
constexpr auto kVideoPlays = 15000ms - testing::kLongestFrame;

// The free-credits screen is up, on top: its daily button's bright blue,
// which the reward alert dims.
bool ShowsTheFreeCreditsScreen(const WindowPicture& picture) {
  return picture.At(kDailyButton).brightness() > 300;
}

// The reward alert is up: its blue COLLECT button.
bool ShowsTheRewardAlert(const WindowPicture& picture) {
  const testing::Rgb collect = picture.At(kAlertButton);
  return collect.brightness() > 350 && collect.b > collect.r + 60;
}

// What a player who has played the balance down to nothing, an hour after
// the last hourly bonus, has saved. Having answered the review prompt, the
// player is not asked again (a closed free-credits screen asks one player in
// ten), so nothing else comes in the way.
void SaveABrokePlayerWithTheHourlyBonusDue(const std::filesystem::path& data) {
  SqliteStore store = SqliteStore::Open(data);
  SecurityPlayerPrefs prefs(store, DefaultPrefsKeyMaterial());
  prefs.SetLong("Credit", 0);
  prefs.SetLong("SpinCount", 120);
  prefs.SetString("isReview", "True");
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
  // The house ads have loaded: the banner, and with it the interstitial.
  const auto machine = game.WaitUntilShows(testing::ShowsTheHouseBanner);
  ASSERT_TRUE(machine) << "the house ads never loaded";

  // Nothing to bet: the free-credits screen opens.
  ASSERT_TRUE(game.Click(kSpin));
  const auto screen = game.WaitUntilShows(ShowsTheFreeCreditsScreen);
  ASSERT_TRUE(screen) << "the free-credits screen never opened";
  screen->Save(testing::ScreenshotPath("free-credits-screen.png", data.path()));
  EXPECT_EQ(game.Saved("SpinCount"), "120") << "no spin was taken";

  const auto hourlyClicked = std::chrono::system_clock::now();
  ASSERT_TRUE(game.Click(kHourlyButton));
  EXPECT_EQ(game.WaitForSaved("Credit", "50"), "50") << "the hourly bonus pays 50";

  // The screen closes behind an interstitial, whose cross wakes after a while.
  const auto asked = Clock::now();
  ASSERT_TRUE(game.Click(kClose));
  const auto interstitial =
      game.WaitUntilShows([&](const WindowPicture& p) { return ShowsAHouseCard(p, *machine); });
  ASSERT_TRUE(interstitial) << "no interstitial came";
  interstitial->Save(testing::ScreenshotPath("free-credits-interstitial.png", data.path()));
  ASSERT_TRUE(TapTheInterstitialAway(game, *machine, asked)) << "the interstitial never closed";

  // The machine takes presses again: the screen opens once more, and the
  // video bonus plays its video to the end.
  ASSERT_TRUE(game.Click(kFreeCredits));
  ASSERT_TRUE(game.WaitUntilShows(ShowsTheFreeCreditsScreen)) << "the screen never opened again";
  const auto videoAsked = Clock::now();
  ASSERT_TRUE(game.Click(kVideoButton));
  const auto alert = game.WaitUntilShows(ShowsTheRewardAlert, kVideoPlays + testing::kPatience);
  ASSERT_TRUE(alert) << "the video never ended in the reward alert";
  EXPECT_GE(Clock::now() - videoAsked, kVideoPlays) << "not before the video's end";
  alert->Save(testing::ScreenshotPath("reward-alert.png", data.path()));
  EXPECT_EQ(game.Saved("Credit"), "50") << "nothing paid before COLLECT";
  const auto videoCollected = std::chrono::system_clock::now();
  ASSERT_TRUE(game.Click(kAlertButton));
  EXPECT_EQ(game.WaitForSaved("Credit", "70"), "70") << "COLLECT pays 20";
  // The alert goes, and the screen's balance counts up to the new one.
  ASSERT_TRUE(game.WaitUntilShows(ShowsTheFreeCreditsScreen)) << "the alert never closed";
  const auto collected = game.WaitUntilStill(kCurrentCredits, kCurrentCreditsSize);
  ASSERT_TRUE(collected) << "the balance never came to rest";
  collected->Save(testing::ScreenshotPath("free-credits-collected.png", data.path()));

  // After a watched video the screen closes with no interstitial in the way.
  ASSERT_TRUE(game.Click(kClose));
  ASSERT_TRUE(game.WaitUntilShows([&](const WindowPicture& p) {
    return !ShowsTheFreeCreditsScreen(p) && ShowsTheMachineUncovered(p, *machine);
  })) << "the machine never showed again";
  ASSERT_TRUE(game.Click(kSpin));
  EXPECT_EQ(game.WaitForSaved("SpinCount", "121"), "121") << "the machine spins at once";
  EXPECT_EQ(game.Quit(), 0) << "the game quits cleanly";

  ExpectSavedAbout(game, "hourly", hourlyClicked, 1h);
  ExpectSavedAbout(game, "ad", videoCollected, 3min);
}

// The sound switch's button on the settings panel, whose words say which.
constexpr Vec2 kSoundSwitchSize{330, 50};

TEST(SettingsPanelWindowTest, TheSoundSwitchIsSavedForTheNextStart) {
  const testing::XvfbDisplay display;
  if (!display.ready()) GTEST_SKIP() << "needs Xvfb and xdotool";
  const testing::TempDirectory data;
  {
    testing::GameWindow game(display, data.path());
    ASSERT_TRUE(game.Open());
    ASSERT_TRUE(game.Click(testing::kSetting));
    const auto panel = game.WaitUntilShows(testing::ShowsTheSettingsPanel);
    ASSERT_TRUE(panel) << "the settings panel never opened";
    panel->Save(testing::ScreenshotPath("settings-panel.png", data.path()));
    ASSERT_TRUE(game.Click(testing::kSoundSwitch));
    EXPECT_EQ(game.WaitForSaved("isSound", "False"), "False");
    const auto soundOff = game.WaitUntilShows([&](const WindowPicture& p) {
      return p.Difference(*panel, testing::kSoundSwitch, kSoundSwitchSize) > 5;
    });
    ASSERT_TRUE(soundOff) << "the switch never showed the sound off";
    soundOff->Save(testing::ScreenshotPath("settings-panel-sound-off.png", data.path()));
    ASSERT_TRUE(game.Click(testing::kPanelClose));
    EXPECT_TRUE(game.WaitUntilShows([](const WindowPicture& p) {
      return !testing::ShowsTheSettingsPanel(p);
    })) << "the panel never closed";
    EXPECT_EQ(game.Quit(), 0);
  }
  testing::GameWindow again(display, data.path());
  ASSERT_TRUE(again.Open());
  ASSERT_TRUE(again.Click(testing::kSetting));
  const auto restarted = again.WaitUntilShows(testing::ShowsTheSettingsPanel);
  ASSERT_TRUE(restarted) << "the settings panel never opened";
  restarted->Save(testing::ScreenshotPath("settings-panel-restarted.png", data.path()));
  EXPECT_EQ(again.Saved("isSound"), "False") << "opening the panel changes nothing";
  EXPECT_EQ(again.Quit(), 0);
}

}  // namespace
}  // namespace briskal
