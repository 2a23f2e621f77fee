// One game per data folder, with two real briskal-slots on one folder under
// Xvfb and a window manager: the later start brings the running game's
// window to the front and leaves, or says why it leaves; the running game
// plays and saves on, and briskal-prefs reads beside it. A game killed
// outright leaves the folder free.

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/on_screen.h"
#include "tests/support/temp_directory.h"
#include "tests/support/window_session.h"

namespace briskal {
namespace {

class SingleGameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!display_.ready()) GTEST_SKIP() << "needs Xvfb and xdotool";
    if (!manager_.ready()) GTEST_SKIP() << "needs openbox and xprop";
    ASSERT_TRUE(first_.Open()) << "no window appeared, or the game never started";
  }

  // A second start on the folder, to its end: how it ended and what it said.
  testing::Printed StartAgain() const {
    return testing::CommandPrinted("DISPLAY=" + display_.name() + " SDL_AUDIODRIVER=dummy " +
                                   BRISKAL_SLOTS_BINARY + " --ads none --data-dir " +
                                   testing::ShellQuoted(data_.path().string()));
  }
  // The game's windows on the display, one id a line.
  std::string GameWindows() const {
    return testing::CommandOutput("DISPLAY=" + display_.name() +
                                  " xdotool search --name '^Briskal Slots$'")
        .value_or("");
  }
  // How the X server has the running game's window: "IsViewable" on the
  // screen, "IsUnMapped" minimised.
  std::optional<std::string> MapState() const {
    const auto info =
        testing::CommandOutput("DISPLAY=" + display_.name() + " xwininfo -id " + first_.windowId());
    if (!info) return std::nullopt;
    const auto at = info->find("Map State: ");
    if (at == std::string::npos) return std::nullopt;
    return info->substr(at + 11, info->find('\n', at) - at - 11);
  }
  std::optional<std::string> WaitForMapState(const std::string& state) const {
    std::optional<std::string> last;
    testing::WaitFor(
        [&]() -> std::optional<bool> {
          last = MapState();
          if (last == state) return true;
          return std::nullopt;
        },
        testing::kPatience);
    return last;
  }

  const testing::XvfbDisplay display_;
  const testing::WindowManager manager_{display_};
  const testing::TempDirectory data_;
  testing::GameWindow first_{display_, data_.path(), {"--ads", "none"}};
};

TEST_F(SingleGameWindowTest, ASecondStartBringsTheRunningWindowToTheFrontAndLeaves) {
  ASSERT_TRUE(first_.Xdotool("windowminimize %w"));
  ASSERT_EQ(WaitForMapState("IsUnMapped"), "IsUnMapped") << "never minimised";

  const testing::Printed second = StartAgain();
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.err, "") << "nothing to say: the player sees the game";
  EXPECT_EQ(WaitForMapState("IsViewable"), "IsViewable") << "the running window came back";
  EXPECT_EQ(testing::CommandOutput("DISPLAY=" + display_.name() + " xdotool getactivewindow"),
            first_.windowId())
      << "and in front";
  EXPECT_EQ(GameWindows(), first_.windowId()) << "no second window ever stayed";

  // The first game plays on and saves, and the inspector reads beside it.
  ASSERT_TRUE(first_.WaitUntilShows(testing::ShowsTheMachine));
  ASSERT_TRUE(first_.Click(testing::kSpin));
  EXPECT_EQ(first_.WaitForSaved("SpinCount", "1"), "1") << "the running game saves on";
  EXPECT_EQ(first_.Quit(), 0);
}

TEST_F(SingleGameWindowTest, WhereTheRunningGameCannotBeReachedASecondStartSaysItRuns) {
  // The call's socket gone, as on a folder whose path is too long for one.
  std::filesystem::remove(data_.path() / "briskal-slots.socket");
  const testing::Printed second = StartAgain();
  EXPECT_NE(second.status, 0);
  EXPECT_NE(second.err.find("the game is already running on " + data_.path().string()),
            std::string::npos)
      << second.err;
  EXPECT_EQ(GameWindows(), first_.windowId());
  EXPECT_EQ(first_.Quit(), 0);
}

TEST_F(SingleGameWindowTest, AGameKilledOutrightLeavesTheFolderFree) {
  ASSERT_EQ(kill(first_.pid(), SIGKILL), 0);
  EXPECT_EQ(first_.Quit(), 128 + SIGKILL);
  testing::GameWindow next(display_, data_.path(), {"--ads", "none"});
  ASSERT_TRUE(next.Open()) << "the folder stayed locked";
  EXPECT_TRUE(std::filesystem::exists(data_.path() / "briskal-slots.socket"))
      << "the next game answers calls again";
  EXPECT_EQ(next.Quit(), 0);
}

}  // namespace
}  // namespace briskal
