// The real briskal-slots in a real window under Xvfb for a few frames: what it
// prints on the terminal, with a sound device and without one.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/child_process.h"
#include "tests/support/temp_directory.h"
#include "tests/support/window_session.h"

namespace briskal {
namespace {

class TerminalWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!display_.ready()) GTEST_SKIP() << "needs Xvfb and xdotool";
  }

  // A window run of a few frames with the sound the environment chooses.
  [[nodiscard]] testing::Printed Play(const std::string& environment,
                                      const std::string& flags = "") const {
    return testing::CommandPrinted(
        "DISPLAY=" + display_.name() + " " + environment + " " + BRISKAL_SLOTS_BINARY +
        " --frames 30 --data-dir " + testing::ShellQuoted((dir_.path() / "data").string()) +
        " --cache-dir " + testing::ShellQuoted((dir_.path() / "cache").string()) + " " + flags);
  }

  // ALSA with no configuration at all finds no device on any machine, and
  // complains about it in several lines of its own.
  [[nodiscard]] std::string NoSoundDevice() const {
    return "SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH=" +
           testing::ShellQuoted((dir_.path() / "no-alsa.conf").string());
  }

  const testing::XvfbDisplay display_;
  const testing::TempDirectory dir_;
};

TEST_F(TerminalWindowTest, PrintsNothingInPlay) {
  const testing::Printed played = Play("SDL_AUDIODRIVER=dummy");
  EXPECT_EQ(played.status, 0) << played.err;
  EXPECT_EQ(played.out, "");
  EXPECT_EQ(played.err, "");
}

TEST_F(TerminalWindowTest, WithoutASoundDeviceSaysOnceThatItPlaysSilently) {
  const testing::Printed quiet = Play(NoSoundDevice());
  EXPECT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.out, "");
  EXPECT_EQ(quiet.err, "briskal-slots: no sound device; the game plays silently\n");

  // Asked for, ALSA's complaints are in the debug log.
  const testing::Printed verbose = Play(NoSoundDevice(), "--verbose");
  EXPECT_EQ(verbose.status, 0) << verbose.err;
  EXPECT_NE(verbose.err.find("ALSA"), std::string::npos) << verbose.err;
  EXPECT_NE(verbose.err.find("the game plays silently"), std::string::npos) << verbose.err;
}

}  // namespace
}  // namespace briskal
