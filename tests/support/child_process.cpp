#include "tests/support/child_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "tests/support/temp_directory.h"

extern char** environ;

namespace briskal::testing {
namespace {

using namespace std::chrono_literals;

// Closes the pipe if reading is cut short; the normal path releases it first, to get the status
// from pclose.
struct PipeClose {
  void operator()(FILE* pipe) const noexcept { pclose(pipe); }
};

}  // namespace

std::optional<std::string> CommandBytes(const std::string& command) {
  std::unique_ptr<FILE, PipeClose> pipe(popen((command + " 2>/dev/null").c_str(), "r"));
  if (!pipe) return std::nullopt;
  std::string out;
  std::array<char, 65536> buffer{};
  for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0;)
    out.append(buffer.data(), n);
  // release() keeps the guard from closing the pipe a second time. A nonzero status discards the
  // output already read.
  if (pclose(pipe.release()) != 0) return std::nullopt;
  return out;
}

Printed CommandPrinted(const std::string& command) {
  const TempDirectory scratch;
  const std::filesystem::path errFile = scratch.path() / "stderr";
  Printed printed;
  // The parentheses make the redirection cover the whole command: for "a; b" the errors of both go
  // to the file.
  std::unique_ptr<FILE, PipeClose> pipe(
      popen(("(" + command + ") 2>" + ShellQuoted(errFile.string())).c_str(), "r"));
  if (!pipe) return printed;
  std::array<char, 65536> buffer{};
  for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0;)
    printed.out.append(buffer.data(), n);
  printed.status = pclose(pipe.release());
  // Read only after pclose, when the command has ended, and before `scratch` goes out of scope.
  std::ostringstream err;
  err << std::ifstream(errFile).rdbuf();
  printed.err = err.str();
  return printed;
}

// Inside single quotes only the quote itself is special, so it is written as close, escaped quote,
// reopen: it's becomes 'it'\''s'.
std::string ShellQuoted(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::optional<std::int64_t> Number(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  std::size_t used = 0;
  try {
    const std::int64_t value = std::stoll(*text, &used);
    // The whole text must be used: "12ab" stops at 2 of 4 characters and gives nullopt. Text
    // without digits or out of range throws and ends there too.
    if (used == text->size()) return value;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

bool Installed(const char* program) {
  return CommandOutput(std::string("command -v ") + program + " >/dev/null").has_value();
}

std::optional<std::string> CommandOutput(const std::string& command) {
  auto out = CommandBytes(command);
  if (!out) return std::nullopt;
  while (!out->empty() && (out->back() == '\n' || out->back() == '\r')) out->pop_back();
  return out;
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& extraEnv, int keepFd, int stdoutFd) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // The test's own settings win over what this process was started with.
  const auto overridden = [&](std::string_view entry) {
    const std::string_view name = entry.substr(0, entry.find('='));
    for (const auto& e : extraEnv)
      if (std::string_view(e).substr(0, e.find('=')) == name) return true;
    return false;
  };
  // Filled completely before pointers are taken, because a growing vector moves its strings.
  std::vector<std::string> envText;
  for (char** e = environ; *e; ++e)
    if (!overridden(*e)) envText.emplace_back(*e);
  for (const auto& e : extraEnv) envText.push_back(e);
  std::vector<char*> env;
  for (auto& e : envText) env.push_back(e.data());
  env.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (keepFd >= 0) posix_spawn_file_actions_adddup2(&actions, keepFd, 3);
  if (stdoutFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
  // posix_spawn does not search the PATH, so argv[0] must be a path to the program.
  if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), env.data()) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
  if (pid_ <= 0) return;
  // Politely first, so that Xvfb removes its lock and socket.
  if (!Terminate(3s)) {
    // SIGKILL cannot be ignored, so the blocking wait that reaps the child can follow.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

std::optional<int> ChildProcess::Terminate(std::chrono::milliseconds patience) {
  if (pid_ <= 0) return std::nullopt;
  kill(pid_, SIGTERM);
  return Ended(patience);
}

std::optional<int> ChildProcess::Ended(std::chrono::milliseconds patience) {
  if (pid_ <= 0) return std::nullopt;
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

}  // namespace briskal::testing
