// The real briskal-slots started headless on an empty data directory, its
// saved state read back with briskal-prefs, and what it prints on the terminal.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/temp_directory.h"

namespace briskal {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Seconds = std::chrono::sys_seconds;

// Cut down to whole seconds because the saved form has no fractions: a raw 12:00:00.7 taken before
// a launch would lie after a time saved as 12:00:00 within that same second, and the lower bound
// would fail.
Seconds Now() {
  return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

// The saved form "YYYY-MM-DD HH:MM:SS", UTC.
std::optional<Seconds> ParseSaved(const std::optional<std::string>& text) {
  std::tm fields{};
  // A key with nothing saved and a text that does not fit the format both come back as nullopt, so
  // callers need only one check.
  if (!text || !strptime(text->c_str(), "%Y-%m-%d %H:%M:%S", &fields)) return std::nullopt;
  // timegm reads the fields as UTC; mktime would shift them by the machine's own time zone.
  return Seconds{std::chrono::seconds{timegm(&fields)}};
}

// Each test gets its own pair of empty directories, while the launches within a test share them,
// so a second launch finds what the first one saved.
class HeadlessStartTest : public ::testing::Test {
 protected:
  // One launch of a few frames, with a cache folder of its own; what it printed.
  [[nodiscard]] testing::Printed Launch(const std::string& flags = "") const {
    // The variable has to stand before the program in the shell command to reach its environment.
    // The flags go in unquoted, so one string can carry several.
    return testing::CommandPrinted(
        "XDG_CACHE_HOME=" + testing::ShellQuoted(cache_.path().string()) + " " +
        BRISKAL_SLOTS_BINARY + " --headless --frames 3 --data-dir " +
        testing::ShellQuoted(data_.path().string()) + " " + flags);
  }
  std::optional<std::string> Saved(const std::string& key) const {
    return testing::CommandOutput(std::string(BRISKAL_PREFS_BINARY) + " --data-dir '" +
                                  data_.path().string() + "' get '" + key + "'");
  }

  const testing::TempDirectory data_;
  const testing::TempDirectory cache_;  // rasters go here, not to the user's cache
};

TEST_F(HeadlessStartTest, FirstLaunchFixesTheBonusTimesAndTheSecondAsksForABanner) {
  const Seconds before = Now();
  const testing::Printed first = Launch("--verbose");
  const Seconds after = Now();
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(testing::Number(Saved("OpenCount1.2")), 1);
  struct Bonus {
    const char* key;
    std::chrono::seconds fromNow;
  } const bonuses[] = {{"hourly", 10min}, {"daily", 1h}, {"ad", 0s}};
  // The launch saved its times somewhere between the two clock readings. If those were 12:00:00
  // and 12:00:02, "hourly" must lie from 12:10:00 to 12:10:02.
  for (const auto& bonus : bonuses) {
    const auto at = ParseSaved(Saved(bonus.key));
    ASSERT_TRUE(at.has_value()) << bonus.key;
    EXPECT_GE(*at, before + bonus.fromNow) << bonus.key;
    EXPECT_LE(*at, after + bonus.fromNow) << bonus.key;
  }
  const auto hourly = Saved("hourly");

  const testing::Printed second = Launch("--verbose");
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(testing::Number(Saved("OpenCount1.2")), 2);
  EXPECT_EQ(Saved("hourly"), hourly) << "a saved bonus time is kept";
#ifdef ENABLE_LOG
  EXPECT_EQ(first.err.find("WWWBannerInfo"), std::string::npos) << first.err;
  EXPECT_NE(second.err.find("WWWBannerInfo"), std::string::npos) << second.err;
#endif
}

// With SDL's file-writing sound driver, an opened sound device would leave its file.
TEST_F(HeadlessStartTest, AHeadlessRunOpensNoSoundDevice) {
  const fs::path sound = data_.path() / "sound.raw";
  // Spelled out here because Launch has no place for further variables ahead of the program.
  ASSERT_TRUE(testing::CommandOutput(
                  "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + testing::ShellQuoted(sound.string()) +
                  " XDG_CACHE_HOME=" + testing::ShellQuoted(cache_.path().string()) + " " +
                  BRISKAL_SLOTS_BINARY + " --headless --frames 1 --data-dir " +
                  testing::ShellQuoted(data_.path().string()))
                  .has_value());
  // Without this, a run that never got going would also leave no sound file and pass.
  EXPECT_EQ(testing::Number(Saved("OpenCount1.2")), 1) << "the run started";
  EXPECT_FALSE(fs::exists(sound));
}

TEST_F(HeadlessStartTest, PrintsNothingUnlessAskedForTheDebugLog) {
  const testing::Printed quiet = Launch();
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.out, "");
  EXPECT_EQ(quiet.err, "");

  const testing::Printed verbose = Launch("--verbose");
  EXPECT_EQ(verbose.status, 0);
  EXPECT_EQ(verbose.out, "");
  // The newline belongs to the match: without it, "Items: 300" would pass too.
  EXPECT_NE(verbose.err.find("Items: 30\n"), std::string::npos) << verbose.err;
}

// The promotion server names the files of the banner cache: a saved game in
// the cache folder, or inside it, is refused before anything is opened.
TEST_F(HeadlessStartTest, ADataFolderInsideTheCacheFolderIsRefused) {
  for (const fs::path& cache : {data_.path(), data_.path().parent_path()}) {
    const testing::Printed run = Launch("--cache-dir " + testing::ShellQuoted(cache.string()));
    EXPECT_NE(run.status, 0) << cache;
    EXPECT_NE(run.err.find("briskal-slots: the data folder " + data_.path().string() +
                           " lies within the cache folder " + cache.string() +
                           "; keep the saved game in a folder of its own"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(data_.path() / "prefs.sqlite3")) << "nothing was opened";
  }
  // Side by side, the two are kept apart: the game runs.
  const testing::Printed apart =
      Launch("--cache-dir " + testing::ShellQuoted(cache_.path().string()));
  EXPECT_EQ(apart.status, 0) << apart.err;
}

}  // namespace
}  // namespace briskal
