// The real briskal-slots in a real window under Xvfb: a real mouse click on
// "Spin" from xdotool, then the saved state read back with briskal-prefs.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/process_output.h"
#include "tests/support/temp_directory.h"

extern char** environ;

namespace briskal {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Where "Spin" sits on the machine screen, from the canvas centre, y up.
constexpr float kSpinX = 220;
constexpr float kSpinY = -400;

bool Installed(const char* program) {
  return Output(std::string("command -v ") + program + " >/dev/null").has_value();
}

// A child process of this test, ended by its id when the guard goes.
class Child {
 public:
  // `keepFd` is passed on to the child as descriptor 3.
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
        int keepFd = -1) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) envText.emplace_back(*e);
    for (const auto& e : extraEnv) envText.push_back(e);
    std::vector<char*> env;
    for (auto& e : envText) env.push_back(e.data());
    env.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (keepFd >= 0) posix_spawn_file_actions_adddup2(&actions, keepFd, 3);
    if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), env.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    if (pid_ <= 0) return;
    // Politely first, so that Xvfb removes its lock and socket.
    if (!Terminate(3s)) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  [[nodiscard]] bool started() const noexcept { return pid_ > 0; }

  // Asks the process to end as a closed window does (SDL turns the signal
  // into its quit event) and returns its exit status; nullopt if it hangs.
  std::optional<int> Terminate(std::chrono::milliseconds patience) {
    if (pid_ <= 0) return std::nullopt;
    kill(pid_, SIGTERM);
    for (auto waited = 0ms; waited < patience; waited += 50ms) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(50ms);
    }
    return std::nullopt;
  }

 private:
  pid_t pid_ = -1;
};

// Polls `probe` until it gives a value, at most `patience`.
template <class F>
auto WaitFor(F probe, std::chrono::milliseconds patience) -> decltype(probe()) {
  for (auto waited = 0ms; waited < patience; waited += 100ms) {
    if (auto value = probe()) return value;
    std::this_thread::sleep_for(100ms);
  }
  return probe();
}

TEST(SpinWindowTest, AClickOnSpinInARealWindowIsSavedAsOneSpin) {
  if (!Installed("Xvfb") || !Installed("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";

  const testing::TempDirectory dataDirectory;
  const fs::path& data = dataDirectory.path();

  // Xvfb picks a free display and names it on descriptor 3.
  std::array<int, 2> displayPipe{};
  ASSERT_EQ(pipe2(displayPipe.data(), O_CLOEXEC), 0);
  Child xvfb({"/usr/bin/env", "Xvfb", "-displayfd", "3", "-screen", "0", "1080x1920x24",
              "-nolisten", "tcp"},
             {}, displayPipe[1]);
  close(displayPipe[1]);
  ASSERT_TRUE(xvfb.started());
  std::string displayNumber;
  char c = 0;
  while (read(displayPipe[0], &c, 1) == 1 && c != '\n') displayNumber += c;
  close(displayPipe[0]);
  ASSERT_FALSE(displayNumber.empty()) << "Xvfb named no display";
  const std::string display = ":" + displayNumber;
  const std::string x = "DISPLAY=" + display + " ";

  Child game({BRISKAL_SLOTS_BINARY, "--data-dir", data.string()},
             {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy"});
  ASSERT_TRUE(game.started());
  const std::string prefs =
      std::string(BRISKAL_PREFS_BINARY) + " --data-dir '" + data.string() + "' get ";

  const auto window =
      WaitFor([&] { return Output(x + "xdotool search --name '^Briskal Slots$'"); }, 20s);
  ASSERT_TRUE(window.has_value()) << "no window appeared";
  const std::string id = window->substr(0, window->find('\n'));
  // The start hook counts the launch: from then on the machine screen takes clicks.
  ASSERT_EQ(WaitFor([&] { return Number(Output(prefs + "OpenCount1.2")); }, 20s), 1);

  const auto geometry = Output(x + "xdotool getwindowgeometry --shell " + id);
  ASSERT_TRUE(geometry.has_value());
  const auto field = [&](const std::string& name) {
    const auto at = geometry->find(name + "=");
    return at == std::string::npos ? 0.0f : std::stof(geometry->substr(at + name.size() + 1));
  };
  const float width = field("WIDTH");
  const float height = field("HEIGHT");
  ASSERT_GT(width, 0);
  ASSERT_GT(height, 0);
  // The canvas is 640 wide on a tall window, 1136 tall on a wide one, and
  // fills the window in its proportion.
  const bool wide = width / height > 640.0f / 1136.0f;
  const float canvasW = wide ? width / height * 1136 : 640;
  const float canvasH = wide ? 1136 : height / width * 640;
  const int clickX = static_cast<int>(std::lround((kSpinX + canvasW / 2) * width / canvasW));
  const int clickY = static_cast<int>(std::lround((canvasH / 2 - kSpinY) * height / canvasH));

  ASSERT_TRUE(Output(x + "xdotool mousemove --window " + id + " " + std::to_string(clickX) + " " +
                     std::to_string(clickY) + " click 1")
                  .has_value());
  EXPECT_EQ(WaitFor([&] { return Number(Output(prefs + "SpinCount")); }, 15s), 1)
      << "the spin's result was never saved (clicked at " << clickX << "," << clickY << ")";
  std::this_thread::sleep_for(2s);  // the win counts up; nothing more is saved
  EXPECT_EQ(game.Terminate(10s), 0) << "the game quits cleanly";

  const auto winAll = Number(Output(prefs + "WinAll"));
  ASSERT_TRUE(winAll.has_value());
  EXPECT_GE(*winAll, 0);
  EXPECT_EQ(Number(Output(prefs + "SpinCount")), 1);
  EXPECT_EQ(Number(Output(prefs + "Credit")), 300 - 3 + *winAll);
  EXPECT_EQ(Number(Output(prefs + "Bet")), 3);
}

}  // namespace
}  // namespace briskal
