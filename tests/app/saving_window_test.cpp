// The real briskal-slots in a real window under Xvfb on a saved game it may
// not write: the notice says so, a click closes it, the machine plays on, and
// the saved game is as it was; a start once the folder is writable again
// shows no notice and saves.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/child_process.h"
#include "tests/support/temp_directory.h"
#include "tests/support/window_session.h"

namespace briskal {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr Vec2 kSpin{220, -400};
// Where the notice card stands on a window of the design's shape.
constexpr Vec2 kCardCentre{0, 363};
constexpr Vec2 kCardSize{580, 220};

// The folder is read-only for this process and every program it starts from
// now on, root included: a read-only bind mount in a mount namespace of the
// process's own, or, for a user who is not root, its write bits.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const fs::path& folder) : folder_(folder) {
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
  ~ReadOnlyFolder() { Release(); }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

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

// The mean difference, per colour channel, of two screenshots over a canvas
// rectangle; 255 when either cannot be read.
double Difference(testing::GameWindow& game, const fs::path& a, const fs::path& b, Vec2 centre,
                  Vec2 size) {
  SDL_Surface* one = IMG_Load(a.c_str());
  SDL_Surface* two = IMG_Load(b.c_str());
  const auto low = game.WindowPixel({centre.x - size.x / 2, centre.y - size.y / 2});
  const auto high = game.WindowPixel({centre.x + size.x / 2, centre.y + size.y / 2});
  double total = 0;
  long count = 0;
  if (one && two && low && high && one->w == two->w && one->h == two->h) {
    for (int y = std::max(0, high->second); y < std::min(one->h, low->second); ++y) {
      for (int x = std::max(0, low->first); x < std::min(one->w, high->first); ++x) {
        SDL_Color p{}, q{};
        const auto pixel = [x, y](SDL_Surface* s) {
          const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
          return reinterpret_cast<const std::uint32_t*>(row)[x];
        };
        SDL_GetRGB(pixel(one), one->format, &p.r, &p.g, &p.b);
        SDL_GetRGB(pixel(two), two->format, &q.r, &q.g, &q.b);
        total += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        count += 3;
      }
    }
  }
  SDL_FreeSurface(one);
  SDL_FreeSurface(two);
  return count > 0 ? total / static_cast<double>(count) : 255;
}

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

  ReadOnlyFolder readOnly(data.path());
  if (!readOnly.holds()) GTEST_SKIP() << "the folder cannot be made read-only here";
  const testing::XvfbDisplay display;
  if (!display.ready()) GTEST_SKIP() << "needs Xvfb and xdotool";
  fs::path closed;
  {
    testing::GameWindow game(display, data.path());
    ASSERT_TRUE(game.Open()) << "no window appeared";
    std::this_thread::sleep_for(1500ms);  // the first frames, and the card's pop

    const auto notice = testing::ScreenshotPath("saving-notice-window.png", shots.path());
    ASSERT_TRUE(game.Screenshot(notice));
    ASSERT_TRUE(game.Click(kCardCentre));
    ASSERT_TRUE(game.Click(kSpin));
    std::this_thread::sleep_for(4s);  // the spin plays out
    closed = testing::ScreenshotPath("saving-notice-closed.png", shots.path());
    ASSERT_TRUE(game.Screenshot(closed));
    EXPECT_GT(Difference(game, notice, closed, kCardCentre, kCardSize), 20)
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
  std::this_thread::sleep_for(1500ms);
  const auto fresh = testing::ScreenshotPath("saving-fresh-start.png", shots.path());
  ASSERT_TRUE(game.Screenshot(fresh));
  EXPECT_LT(Difference(game, fresh, closed, kCardCentre, kCardSize), 5)
      << "a writable folder: no notice over the sign";
  ASSERT_TRUE(game.Click(kSpin));
  EXPECT_EQ(game.WaitForSaved("SpinCount", "1"), "1");
  EXPECT_EQ(game.WaitForSaved("OpenCount1.2", "2"), "2");
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
}  // namespace briskal
