#pragma once

// Running programs from a test: a child process ended with its guard, shell
// commands and what they print, and polling until something holds.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace briskal::testing {

// Whether a program is on the PATH.
[[nodiscard]] bool Installed(const char* program);
// What a shell command printed, without the last newline; nullopt when it failed.
[[nodiscard]] std::optional<std::string> CommandOutput(const std::string& command);
// Everything a shell command printed, bytes as they came; nullopt when it failed.
[[nodiscard]] std::optional<std::string> CommandBytes(const std::string& command);
// What a shell command wrote to each of its two outputs, and how it ended.
struct Printed {
  int status = -1;  // as pclose gives it: 0 when the command succeeded
  std::string out;  // standard output
  std::string err;  // standard error
};
[[nodiscard]] Printed CommandPrinted(const std::string& command);
// A whole decimal number, or nullopt.
[[nodiscard]] std::optional<std::int64_t> Number(const std::optional<std::string>& text);
// The text as one shell word.
[[nodiscard]] std::string ShellQuoted(std::string_view text);

// Polls `probe` every `interval` until it gives a value, for `patience` on
// the clock at most, however long each probe takes.
template <class F>
auto WaitFor(F probe, std::chrono::milliseconds patience,
             std::chrono::milliseconds interval = std::chrono::milliseconds(100))
    -> decltype(probe()) {
  const auto giveUp = std::chrono::steady_clock::now() + patience;
  while (std::chrono::steady_clock::now() < giveUp) {
    if (auto value = probe()) return value;
    std::this_thread::sleep_for(interval);
  }
  return probe();
}

// A child process, ended when the guard goes.
class ChildProcess {
 public:
  // `keepFd` is passed on to the child as descriptor 3, `stdoutFd` as its
  // standard output.
  ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
               int keepFd = -1, int stdoutFd = -1);
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  [[nodiscard]] bool started() const noexcept { return pid_ > 0; }
  [[nodiscard]] pid_t pid() const noexcept { return pid_; }
  // Asks the process to end (SIGTERM, which SDL turns into its quit event)
  // and returns its exit status, 128 + signal when a signal ended it;
  // nullopt if it hangs.
  std::optional<int> Terminate(std::chrono::milliseconds patience);
  // Waits for the process to end by itself; its exit status, as above.
  std::optional<int> Ended(std::chrono::milliseconds patience);

 private:
  pid_t pid_ = -1;
};

}  // namespace briskal::testing
