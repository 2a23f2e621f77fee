#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <chrono>
#include <random>
#include <thread>

#include "platform/sqlite_store.h"
#include "tests/support/forked_child.h"
#include "tests/support/temp_directory.h"

namespace briskal {
namespace {

using testing::ForkedChild;
using testing::TempDirectory;

constexpr int kKeys = 8;

std::string KeyName(int index) {
  return "key" + std::to_string(index);
}

// Long enough to span several pages, so that a torn write would show.
std::string ValueFor(long round) {
  std::string value = std::to_string(round) + "|";
  while (value.size() < 6000)
    value += std::to_string(round * 7919 + static_cast<long>(value.size()));
  return value;
}

// The round a stored value was written for; -1 for anything that is not
// exactly a value this test writes.
long RoundOf(const std::optional<std::string>& value) {
  if (!value) return 0;
  long round = -1;
  std::from_chars(value->data(), value->data() + value->size(), round);
  return round >= 0 && *value == ValueFor(round) ? round : -1;
}

// Writes round after round over all keys, one at a time, reporting each key
// whose write has returned; never stops by itself. The rounds go on from
// wherever the killed writer before it stopped.
[[noreturn]] void WriteForever(const std::filesystem::path& directory, int reportFd) {
  SqliteStore store = SqliteStore::Open(directory);
  std::array<long, kKeys> rounds{};
  for (int i = 0; i < kKeys; ++i) rounds[i] = RoundOf(store.Get(KeyName(i)));
  int next = 0;
  while (next < kKeys && rounds[next] == rounds[0]) ++next;
  for (long round = rounds[0] + (next == kKeys);; ++round) {
    for (int i = next % kKeys; i < kKeys; ++i) {
      store.Set(KeyName(i), ValueFor(round));
      const std::array<long, 2> report{i, round};
      if (write(reportFd, report.data(), sizeof report) != sizeof report) _exit(3);
    }
    next = 0;
  }
}

TEST(SqliteStoreKillTest, EveryKeyHoldsItsOldOrNewValueAfterSigkill) {
  TempDirectory directory;
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> lifetimeMs(5, 60);
  long reachedRound = 0;
  for (int attempt = 0; attempt < 8; ++attempt) {
    SCOPED_TRACE("kill " + std::to_string(attempt));
    ForkedChild child([&](int reportFd) { WriteForever(directory.path(), reportFd); });
    ASSERT_TRUE(child.started());

    // Let it write at least once, then kill it at a random moment.
    std::array<long, 2> last{-1, -1};
    ASSERT_TRUE(child.ReadExactly(last.data(), sizeof last));
    std::this_thread::sleep_for(std::chrono::milliseconds(lifetimeMs(random)));
    const int status = child.Kill();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    for (std::array<long, 2> report{}; child.ReadExactly(report.data(), sizeof report);)
      last = report;

    // Keys hold round r+1 up to some key and round r after it: each write
    // whole or not at all, in order, and every reported write is there.
    SqliteStore store = SqliteStore::Open(directory.path());
    std::array<long, kKeys> rounds{};
    for (int i = 0; i < kKeys; ++i) {
      rounds[i] = RoundOf(store.Get(KeyName(i)));
      ASSERT_GE(rounds[i], 0) << "torn value under " << KeyName(i);
    }
    for (int i = 1; i < kKeys; ++i) {
      EXPECT_TRUE(rounds[i] == rounds[0] || rounds[i] == rounds[0] - 1) << i;
      EXPECT_LE(rounds[i], rounds[i - 1]) << i;
    }
    EXPECT_GE(rounds[last[0]], last[1]) << "a write that returned was lost";
    EXPECT_GE(rounds[0], reachedRound);
    reachedRound = rounds[0];
  }
  EXPECT_GT(reachedRound, 0);
}

}  // namespace
}  // namespace briskal
