// A really full disk: a small memory file system mounted over the test's
// folder, in a mount namespace of a child process's own, filled up while the
// store is open.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sqlite_store.h"
#include "tests/support/forked_child.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_directory.h"

namespace briskal {
namespace {

namespace fs = std::filesystem;
using testing::ForkedChild;
using testing::TempDirectory;

// Exit status for a child that could not set up its disk, kept apart from 0 for a full report and
// 1 for a failed one.
constexpr int kNoSmallDisk = 77;
// Far more than the 48 KiB left free during the test, yet small enough for the 512 KiB disk
// without its filler.
constexpr std::size_t kBigValue = 200'000;

bool WriteText(const char* path, const std::string& text) {
  std::ofstream out(path);
  return static_cast<bool>(out << text);
}

// A mount namespace where the child may mount: as root at once, otherwise as
// root of a user namespace of its own.
bool OwnMountNamespace() {
  if (unshare(CLONE_NEWNS) == 0) return true;
  // Read before the new user namespace exists, since inside it the ids have no mapping until the
  // files below are written.
  const std::string uid = std::to_string(getuid());
  const std::string gid = std::to_string(getgid());
  // The order matters: an unprivileged process may write gid_map only after setgroups is denied.
  // Each map line reads inside id, outside id, count, so "0 1000 1" makes user 1000 root inside.
  return unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && WriteText("/proc/self/setgroups", "deny") &&
         WriteText("/proc/self/uid_map", "0 " + uid + " 1") &&
         WriteText("/proc/self/gid_map", "0 " + gid + " 1");
}

// Leaves about `room` bytes free on the file system of the folder.
bool FillUpTo(const fs::path& folder, std::uint64_t room) {
  struct statvfs disk {};
  if (statvfs(folder.c_str(), &disk) != 0) return false;
  const std::uint64_t free = static_cast<std::uint64_t>(disk.f_bavail) * disk.f_frsize;
  // Also keeps the unsigned subtraction below from wrapping around.
  if (free <= room) return true;
  std::ofstream filler(folder / "filler", std::ios::binary);
  const std::string block(4096, 'f');
  // Writes whole blocks only. With 409600 bytes free and a room of 49152, 360448 are to be filled,
  // which is 88 blocks of 4096.
  for (std::uint64_t written = 0; written + block.size() <= free - room; written += block.size())
    filler.write(block.data(), static_cast<std::streamsize>(block.size()));
  return true;
}

// Gives long values by size alone, so that the big one does not swamp the report.
std::string Show(const std::optional<std::string>& value) {
  if (!value) return "(absent)";
  return value->size() > 100 ? std::to_string(value->size()) + " bytes" : *value;
}

// What the child found, one "name=value" line each.
[[noreturn]] void FullDiskChild(const fs::path& folder, int reportFd) {
  // Mounts are made private first, so that the small disk does not spread to the parent's
  // namespace.
  if (!OwnMountNamespace() || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=512k") != 0)
    _exit(kNoSmallDisk);
  std::ostringstream report;
  {
    const testing::LogCapture quiet;
    SqliteStore store = SqliteStore::Open(folder);
    store.Set("Credit", "300");
    store.Set("SpinCount", "7");
    report << "before=" << store.persistence().persistent << "\n";

    // Filled only now, so that opening the store and the first two values had room.
    FillUpTo(folder, 48 * 1024);
    {
      // The group ends with the block, so the three values stand or fall together on disk: Big
      // does not fit, and Credit must stay 300 there.
      const WriteGroup spin(store);
      store.Set("Credit", "297");
      store.Set("Big", std::string(kBigValue, 'b'));
      store.Set("SpinCount", "8");
    }
    const Persistence after = store.persistence();
    report << "persistent=" << after.persistent << "\nreason=" << after.reason << "\n";
    for (const char* name : {"Credit", "SpinCount", "Big"})
      report << "run." << name << "=" << Show(store.Get(name)) << "\n";
    report << "errors=" << quiet.errors().size() << "\n";

    // Gives the second store room to open; it then shows what the file holds, not what the first
    // store keeps in memory.
    fs::remove(folder / "filler");
    const SqliteStore reopened = SqliteStore::Open(folder);
    for (const char* name : {"Credit", "SpinCount", "Big"})
      report << "disk." << name << "=" << Show(reopened.Get(name)) << "\n";
  }
  const std::string text = report.str();
  // _exit leaves without running the exit handlers and test code inherited from the parent.
  _exit(write(reportFd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? 0 : 1);
}

TEST(SqliteStoreFullDiskTest, TheRunGoesOnInMemoryAndTheFileKeepsTheLastWholeWrite) {
  TempDirectory directory;
  ForkedChild child([&](int reportFd) { FullDiskChild(directory.path(), reportFd); });
  ASSERT_TRUE(child.started());
  // Reads to the end before waiting, so the child is not left blocked on a report nobody takes.
  const std::string text = child.ReadAll();
  const int status = child.Wait();
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kNoSmallDisk) GTEST_SKIP() << "no small file system can be mounted";
  ASSERT_EQ(WEXITSTATUS(status), 0);

  std::map<std::string, std::string> found;
  std::istringstream lines(text);
  // Splits at the first equals sign: "run.Credit=297" becomes the key run.Credit with the value
  // 297.
  for (std::string line; std::getline(lines, line);)
    found[line.substr(0, line.find('='))] = line.substr(line.find('=') + 1);
  const std::map<std::string, std::string> expected{
      {"before", "1"},
      {"persistent", "0"},
      {"reason", "the disk is full"},
      {"run.Credit", "297"},
      {"run.SpinCount", "8"},
      {"run.Big", std::to_string(kBigValue) + " bytes"},
      {"errors", "2"},  // the failure, and the switch to memory
      {"disk.Credit", "300"},
      {"disk.SpinCount", "7"},
      {"disk.Big", "(absent)"},
  };
  // Comparing whole maps also catches a line that is missing or one too many.
  EXPECT_EQ(found, expected) << text;
}

}  // namespace
}  // namespace briskal
