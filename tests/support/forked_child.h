#pragma once

// A copy of the test process that runs one function and reports to the
// parent through a pipe: a writer to kill halfway, or a test that needs a
// process of its own (a mount namespace, say). The child never returns into
// the test; the function ends it with _exit, or the parent kills it.

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <functional>
#include <string>

namespace briskal::testing {

class ForkedChild {
 public:
  // `body` runs in the child with the pipe's write end; the parent keeps the read end.
  explicit ForkedChild(const std::function<void(int reportFd)>& body) {
    std::array<int, 2> fds{};
    if (pipe(fds.data()) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      body(fds[1]);
      _exit(0);
    }
    close(fds[1]);
    if (pid_ > 0) {
      reports_ = fds[0];
    } else {
      close(fds[0]);
    }
  }
  ForkedChild(const ForkedChild&) = delete;
  ForkedChild& operator=(const ForkedChild&) = delete;
  ~ForkedChild() {
    if (pid_ > 0) Kill();
    if (reports_ >= 0) close(reports_);
  }

  [[nodiscard]] bool started() const noexcept { return pid_ > 0; }
  // The pipe's read end.
  [[nodiscard]] int reports() const noexcept { return reports_; }

  // Everything the child reports until it closes its end (by ending, say).
  [[nodiscard]] std::string ReadAll() const {
    std::string text;
    std::array<char, 4096> buffer{};
    for (ssize_t n; (n = read(reports_, buffer.data(), buffer.size())) > 0;)
      text.append(buffer.data(), static_cast<std::size_t>(n));
    return text;
  }
  // True when exactly `size` bytes came.
  [[nodiscard]] bool ReadExactly(void* into, std::size_t size) const {
    return read(reports_, into, size) == static_cast<ssize_t>(size);
  }

  // How the child ended, as waitpid gives it; -1 when it cannot be waited for.
  int Wait() {
    int status = -1;
    if (pid_ > 0 && waitpid(pid_, &status, 0) != pid_) status = -1;
    pid_ = -1;
    return status;
  }
  // Kills the child at once and waits for it.
  int Kill() {
    if (pid_ > 0) kill(pid_, SIGKILL);
    return Wait();
  }

 private:
  pid_t pid_ = -1;
  int reports_ = -1;
};

}  // namespace briskal::testing
