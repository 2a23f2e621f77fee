#include "platform/desktop_link_opener.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "engine/debug_log.h"

namespace briskal {
namespace {

// Everything from `first` up, but `kept`: the browser gets the terminal's
// three and nothing of the game (its sockets, its font and save files).
void CloseFrom(int first, int kept, int limit) noexcept {
  const bool below = kept == first ||
                     close_range(static_cast<unsigned>(first), static_cast<unsigned>(kept - 1),
                                 0) == 0;
  if (below && close_range(static_cast<unsigned>(kept + 1), ~0U, 0) == 0) return;
  for (int fd = first; fd < limit; ++fd)
    if (fd != kept) close(fd);
}

// Runs in the forked copy of the game, so it calls only what is safe there.
[[noreturn]] void StartOpener(char* const* argv, int report, int limit) noexcept {
  CloseFrom(3, report, limit);
  // The opener runs as a grandchild that nobody waits for: the system takes
  // it over, and the game reaps only the short-lived child.
  const pid_t opener = fork();
  if (opener != 0) {
    if (opener < 0) {
      const int error = errno;
      static_cast<void>(write(report, &error, sizeof error));
    }
    _exit(opener < 0 ? 1 : 0);
  }
  execvp(argv[0], argv);
  const int error = errno;
  static_cast<void>(write(report, &error, sizeof error));
  _exit(127);
}

}  // namespace

bool DesktopLinkOpener::Launch(std::string_view link) {
  const std::string page = StoreWebPage(link);
  // The link is one argument of its own: no shell reads it.
  std::vector<std::string> words = command_;
  words.push_back(page);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const long openMax = sysconf(_SC_OPEN_MAX);
  const int limit = openMax > 0 && openMax < 65536 ? static_cast<int>(openMax) : 65536;

  // Closed by a successful exec; an errno comes through it when none happens.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    DebugLog::Error("Cannot open " + page + ": " + std::strerror(errno));
    return false;
  }
  const pid_t child = fork();
  if (child == 0) StartOpener(argv.data(), report[1], limit);
  close(report[1]);
  int error = child < 0 ? errno : 0;
  if (child > 0) {
    ssize_t got = 0;
    do got = read(report[0], &error, sizeof error);
    while (got < 0 && errno == EINTR);
    if (got != static_cast<ssize_t>(sizeof error)) error = 0;
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  close(report[0]);
  if (error == 0) return true;
  DebugLog::Error("Cannot open " + page + " with " + command_.front() + ": " +
                  std::strerror(error));
  return false;
}

}  // namespace briskal
