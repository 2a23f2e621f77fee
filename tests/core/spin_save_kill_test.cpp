// The real game spinning in a child process over a real store, killed again
// and again while it saves a spin's result: after every kill the five saves
// of a spin are all the old ones or all the new ones. The child stops after
// each write of a group until the parent lets it go on, so the parent can
// kill it at every point between the writes, or a moment after letting it go.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/game.h"
#include "core/saved_state.h"
#include "engine/debug_log.h"
#include "platform/memory_store.h"
#include "platform/sqlite_store.h"
#include "tests/support/forked_child.h"
#include "tests/support/game_fixture.h"
#include "tests/support/player.h"
#include "tests/support/temp_directory.h"

namespace briskal {
namespace {

using testing::ForkedChild;
using testing::GameFixture;
using testing::TempDirectory;

constexpr int kRounds = 40;
constexpr std::array<std::string_view, 5> kSpinKeys = {
    SavedKey::Credit, SavedKey::SpinCount, SavedKey::WinAll, SavedKey::Bet, SavedKey::Reel};

// Stored name -> stored text of the five saves; absent names are left out.
using FiveSaves = std::map<std::string, std::string>;

// Tells the parent, on a pipe, when an outermost group begins ("begin"),
// after each of its writes ("set") and what it wrote just before it commits
// ("group name=text ..."), waiting for a byte from the parent after each
// "set" and the "group"; passes everything on to the real store.
class GroupReporter final : public KeyValueStore {
 public:
  GroupReporter(KeyValueStore& inner, int reportFd, int goFd) noexcept
      : inner_(inner), reportFd_(reportFd), goFd_(goFd) {}

  [[nodiscard]] std::optional<std::string> Get(std::string_view name) const override {
    return inner_.Get(name);
  }
  void Set(std::string_view name, std::string_view value) override {
    inner_.Set(name, value);
    if (depth_ == 0) return;
    // Appended piece by piece: g++ 12 at -O3 sees a false overlap in " " + name.
    group_.append(" ").append(name).append("=").append(value);
    Report("set\n");
  }
  void Delete(std::string_view name) override { inner_.Delete(name); }
  void DeleteAll() override { inner_.DeleteAll(); }
  [[nodiscard]] std::vector<std::string> Names() const override { return inner_.Names(); }
  void BeginGroup() override {
    if (depth_++ == 0) {
      group_ = "group";
      if (write(reportFd_, "begin\n", 6) != 6) _exit(3);
    }
    inner_.BeginGroup();
  }
  void EndGroup() override {
    if (--depth_ == 0) Report(group_ + "\n");
    inner_.EndGroup();
  }
  [[nodiscard]] Persistence persistence() const override { return inner_.persistence(); }
  void StopPersisting(std::string_view reason) override { inner_.StopPersisting(reason); }

 private:
  void Report(const std::string& line) const {
    char go = 0;
    if (write(reportFd_, line.data(), line.size()) != static_cast<ssize_t>(line.size()) ||
        read(goFd_, &go, 1) != 1)
      _exit(3);
  }

  KeyValueStore& inner_;
  int reportFd_;
  int goFd_;
  int depth_ = 0;
  std::string group_;
};

// Launches the game on the folder's saved state and spins until killed.
[[noreturn]] void SpinForever(const std::filesystem::path& folder, int reportFd, int goFd,
                              std::uint64_t seed) {
  DebugLog::SetSink([](DebugLog::Level, std::string_view) {});
  SqliteStore disk = SqliteStore::Open(folder);
  GroupReporter store(disk, reportFd, goFd);
  GameFixture fixture({.seed = seed, .store = &store});
  testing::Player player(fixture);
  Game& game = fixture.Launch();
  for (;;) {
    player.Tap("Spin");
    for (int frame = 0; frame < 60 * 15 && game.isSpinning; ++frame) fixture.Step();
    if (game.isSpinning) _exit(4);
  }
}

[[nodiscard]] std::vector<std::string> StoredNames() {
  MemoryStore unused;
  const SecurityPlayerPrefs prefs(unused, testing::FixtureKeyMaterial());
  std::vector<std::string> names;
  for (const std::string_view key : kSpinKeys) names.push_back(prefs.StoredName(key));
  return names;
}

[[nodiscard]] FiveSaves OnDisk(const std::filesystem::path& folder,
                               const std::vector<std::string>& names) {
  // The game's own opening, which rolls back a write the kill cut short.
  const SqliteStore store = SqliteStore::Open(folder);
  FiveSaves saves;
  for (const std::string& name : names)
    if (const auto value = store.Get(name)) saves[name] = *value;
  return saves;
}

// The five saves of a reported group; nullopt for a group of other writes.
[[nodiscard]] std::optional<FiveSaves> SpinGroup(const std::string& line,
                                                 const std::vector<std::string>& names) {
  FiveSaves group;
  std::istringstream words(line.substr(std::string("group").size()));
  for (std::string word; words >> word;) {
    const std::string name = word.substr(0, word.find('='));
    if (std::find(names.begin(), names.end(), name) != names.end())
      group[name] = word.substr(word.find('=') + 1);
  }
  if (group.empty()) return std::nullopt;
  return group;
}

// The next line from the child, nullopt at its end or when none comes in time.
class LineReader {
 public:
  explicit LineReader(int fd) noexcept : fd_(fd) {}

  [[nodiscard]] std::optional<std::string> Next(std::chrono::milliseconds patience) {
    for (;;) {
      if (const auto end = pending_.find('\n'); end != std::string::npos) {
        std::string line = pending_.substr(0, end + 1);
        pending_.erase(0, end + 1);
        return line;
      }
      pollfd ready{fd_, POLLIN, 0};
      if (poll(&ready, 1, static_cast<int>(patience.count())) != 1) return std::nullopt;
      std::array<char, 8192> buffer{};
      const ssize_t n = read(fd_, buffer.data(), buffer.size());
      if (n <= 0) return std::nullopt;
      pending_.append(buffer.data(), static_cast<std::size_t>(n));
    }
  }

 private:
  int fd_;
  std::string pending_;
};

// Where a round kills the child: in which group, after which of its steps
// (a write, or the report before the commit), and whether at once, while the
// child waits, or a moment after letting it go on.
struct KillPoint {
  int group;  // 1 is the start-up's bonus times, then one group a spin
  int step;   // 1 to 5: after that write; 6: just before the commit
  bool atOnce;
};

TEST(SpinSaveKillTest, AfterEveryKillTheFiveSavesOfASpinAreAllOldOrAllNew) {
  TempDirectory folder;
  const std::vector<std::string> names = StoredNames();
  {
    SqliteStore store = SqliteStore::Open(folder.path());
    // Enough to spin for as long as any round lasts.
    SecurityPlayerPrefs(store, testing::FixtureKeyMaterial()).SetLong(SavedKey::Credit, 1'000'000);
  }
  FiveSaves before = OnDisk(folder.path(), names);
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> group(2, 5);
  std::uniform_int_distribution<int> step(1, 6);
  std::uniform_int_distribution<int> microseconds(0, 300);
  int spinsSaved = 0;

  for (int round = 0; round < kRounds; ++round) {
    const KillPoint at{group(random), step(random), round % 2 == 0};
    SCOPED_TRACE("kill " + std::to_string(round) + " in group " + std::to_string(at.group) +
                 " after step " + std::to_string(at.step) + (at.atOnce ? ", at once" : ""));
    std::array<int, 2> goFds{};
    ASSERT_EQ(pipe(goFds.data()), 0);
    ForkedChild child([&](int reportFd) {
      close(goFds[1]);
      SpinForever(folder.path(), reportFd, goFds[0], static_cast<std::uint64_t>(round) + 1);
    });
    close(goFds[0]);
    ASSERT_TRUE(child.started());

    LineReader reports(child.reports());
    std::vector<std::string> lines;
    int groups = 0;
    int steps = 0;
    bool reached = false;
    while (const auto next = reports.Next(std::chrono::seconds(10))) {
      const std::string& line = lines.emplace_back(*next);
      if (line == "begin\n") {
        ++groups;
        steps = 0;
        continue;
      }
      reached = groups == at.group && ++steps == at.step;
      if (reached && at.atOnce) break;
      ASSERT_EQ(write(goFds[1], "g", 1), 1);
      if (reached) {
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::microseconds(microseconds(random));
        while (std::chrono::steady_clock::now() < until) {
        }
        break;
      }
    }
    const int status = child.Kill();
    close(goFds[1]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game stopped by itself";
    ASSERT_TRUE(reached) << "the spin's saves never came as one group";

    // The group the kill fell in may have committed, when the child was let
    // go; every group before it has.
    std::vector<FiveSaves> spins;
    for (const std::string& line : lines)
      if (line.starts_with("group"))
        if (auto saves = SpinGroup(line, names)) spins.push_back(std::move(*saves));
    const bool lastReportedIsTheKilled = at.step == 6;
    const FiveSaves& committed = lastReportedIsTheKilled
                                     ? (spins.size() < 2 ? before : spins[spins.size() - 2])
                                     : (spins.empty() ? before : spins.back());
    const FiveSaves now = OnDisk(folder.path(), names);
    if (at.atOnce) {
      EXPECT_EQ(now, committed) << "killed before its commit, the spin leaves all five old";
    } else if (now != committed) {
      ASSERT_TRUE(lastReportedIsTheKilled) << "the saves of different spins are mixed";
      EXPECT_EQ(now, spins.back()) << "the saves of different spins are mixed";
    }
    spinsSaved += static_cast<int>(spins.size());
    before = now;
  }
  EXPECT_GT(spinsSaved, kRounds);
}

}  // namespace
}  // namespace briskal
