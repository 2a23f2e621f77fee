// The real briskal-slots in a real window under Xvfb on a saved game it may
// not write: the notice says so, a click closes it, the machine plays on, and
// the saved game is as it was; a start once the folder is writable again
// shows no notice and saves.

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/first_spin.h"
#include "tests/support/on_screen.h"
#include "tests/support/temp_directory.h"
#include "tests/support/window_session.h"

namespace briskal {
namespace {

namespace fs = std::filesystem;

using testing::kSpin;
// Where the notice card stands on a window of the design's shape.
constexpr Vec2 kCardCentre{0, 363};
constexpr Vec2 kCardSize{580, 220};

// The folder is read-only for this process and every program it starts from
// now on, root included: a read-only bind mount in a mount namespace of the
// process's own, or, for a user who is not root, its write bits.
class ReadOnlyBindMount {
 public:
  explicit ReadOnlyBindMount(const fs::path& folder) : folder_(folder) {
    if (geteuid() != 0) {
      for (const auto& entry : fs::directory_iterator(folder_))
        fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::remove);
      fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::remove);
      holds_ = true;
      return;
    }
    mounted_ = unshare(CLONE_NEWNS) == 0 &&
               mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               mount(folder_.c_str(), folder_.c_str(), nullptr, MS_BIND, nullptr) == 0;
    holds_ = mounted_ && mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                               nullptr) == 0;
  }
  ~ReadOnlyBindMount() { Release(); }
  ReadOnlyBindMount(const ReadOnlyBindMount&) = delete;
  ReadOnlyBindMount& operator=(const ReadOnlyBindMount&) = delete;

  [[nodiscard]] bool holds() const noexcept { return holds_; }

  void Release() {
    if (mounted_) umount2(folder_.c_str(), 0);
    if (geteuid() != 0 && holds_) {
      fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::add);
      for (const auto& entry : fs::directory_iterator(folder_))
        fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
    }
    mounted_ = holds_ = false;
  }

 private:
  fs::path folder_;
  bool mounted_ = false;
  bool holds_ = false;
};

TEST(SavingWindowTest, OnASavedGameItMayNotWriteTheGameSaysSoOnceAndPlaysOn) {
  const testing::TempDirectory data;
  const testing::TempDirectory shots;
  const testing::TempDirectory cache;
  // An earlier launch, so there is a saved game.
  ASSERT_TRUE(testing::CommandOutput(
      "XDG_CACHE_HOME=" + testing::ShellQuoted(cache.path().string()) + " " + BRISKAL_SLOTS_BINARY +
      " --headless --frames 2 --data-dir " + testing::ShellQuoted(data.path().string())));
  ASSERT_EQ(testing::Number(testing::CommandOutput(
                std::string(BRISKAL_PREFS_BINARY) + " --data-dir " +
                testing::ShellQuoted(data.path().string()) + " get OpenCount1.2")),
            1);
  const auto before = testing::CommandOutput("ls -l --time-style=full-iso " +
                                             testing::ShellQuoted(data.path().string()));

  ReadOnlyBindMount readOnly(data.path());
  if (!readOnly.holds()) GTEST_SKIP() << "the folder cannot be made read-only here";
  const testing::XvfbDisplay display;
  if (!display.ready()) GTEST_SKIP() << "needs Xvfb and xdotool";
  // A first spin that wins: its result shows, on the Spin key, as SKIP while
  // the win counts up.
  const auto winning =
      testing::FirstSpinWhere([](const testing::FirstSpin& s) { return s.win > 0; });
  ASSERT_TRUE(winning);
  std::optional<testing::WindowPicture> closed;
  {
    testing::GameWindow game(display, data.path(), {"--seed", std::to_string(winning->seed)});
    ASSERT_TRUE(game.Open()) << "no window appeared";
    // A while of the game's own time, in which the card has popped up: the
    // house banner loads 1.5 s into it.
    const auto notice = game.WaitUntilShows(testing::ShowsTheHouseBanner);
    ASSERT_TRUE(notice);
    notice->Save(testing::ScreenshotPath("saving-notice-window.png", shots.path()));
    const testing::Rgb spinFace = notice->At(kSpin);
    ASSERT_TRUE(game.Click(kCardCentre));
    ASSERT_TRUE(game.Click(kSpin));
    // The spin plays out: its result, which the game cannot save, and the
    // count of its win.
    ASSERT_TRUE(game.WaitUntilShows([&](const testing::WindowPicture& p) {
      return !testing::Near(p.At(kSpin), spinFace, 60);
    })) << "the win never counted up";
    closed = game.WaitUntilShows(
        [&](const testing::WindowPicture& p) { return testing::Near(p.At(kSpin), spinFace, 30); });
    ASSERT_TRUE(closed) << "the machine never came free again";
    closed->Save(testing::ScreenshotPath("saving-notice-closed.png", shots.path()));
    EXPECT_GT(notice->Difference(*closed, kCardCentre, kCardSize), 20)
        << "the notice showed over the sign, and a click closed it";
    EXPECT_EQ(game.Quit(), 0) << "the game quits cleanly";
    EXPECT_EQ(testing::CommandOutput("ls -l --time-style=full-iso " +
                                     testing::ShellQuoted(data.path().string())),
              before)
        << "the saved game is as it was";
  }

  readOnly.Release();
  testing::GameWindow game(display, data.path());
  ASSERT_TRUE(game.Open());
  const auto fresh = game.WaitUntilShows(testing::ShowsTheHouseBanner);
  ASSERT_TRUE(fresh);
  fresh->Save(testing::ScreenshotPath("saving-fresh-start.png", shots.path()));
  EXPECT_LT(fresh->Difference(*closed, kCardCentre, kCardSize), 5)
      << "a writable folder: no notice over the sign";
  ASSERT_TRUE(game.Click(kSpin));
  EXPECT_EQ(game.WaitForSaved("SpinCount", "1"), "1");
  EXPECT_EQ(game.WaitForSaved("OpenCount1.2", "2"), "2");
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
}  // namespace briskal
