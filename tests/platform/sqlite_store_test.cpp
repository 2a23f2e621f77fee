/*
 * Tests SqliteStore on real files in temporary folders: what survives a reopen, when a write
 * reaches the disk, what becomes of a file that cannot be used, and how a run goes on in memory
 * once saving is refused. Results are mostly judged from outside the store under test, through a
 * second store, a raw SQLite handle or a snapshot of the folder, so values held only in memory
 * cannot pass for saved ones. LogCapture counts the errors reported on the way. The parameterised
 * suite at the end plays one scenario over several sets of file permissions.
 */
#include "platform/sqlite_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "tests/support/file_contents.h"
#include "tests/support/forked_child.h"
#include "tests/support/log_capture.h"
#include "tests/support/permissions_enforced.h"
#include "tests/support/temp_directory.h"

namespace briskal {
namespace {

namespace fs = std::filesystem;
using testing::ForkedChild;
using testing::LogCapture;
using testing::PermissionsEnforced;
using testing::ReadFile;
using testing::Snapshot;
using testing::TempDirectory;
using testing::WriteFile;

// Finds the copies by the start of their file name. Directory iteration has no fixed order, so a
// test that expects more than one copy has to sort what it compares.
std::vector<fs::path> MovedAside(const fs::path& directory) {
  std::vector<fs::path> moved;
  for (const auto& entry : fs::directory_iterator(directory)) {
    if (entry.path().filename().string().starts_with("prefs.sqlite3.corrupt-")) {
      moved.push_back(entry.path());
    }
  }
  return moved;
}

// Runs SQL on the file directly, bypassing the store.
void Sql(const fs::path& file, const char* sql) {
  sqlite3* raw = nullptr;
  // ASSERT_EQ returns from the function it stands in, which is why this helper is void. A failure
  // here marks the test as failed, but the caller still runs on.
  ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
  // Takes the handle over before any SQL runs, so it is closed even when the next assertion
  // returns early.
  const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database(raw, &sqlite3_close);
  ASSERT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
}

// Builds rows named filler0 up to count - 1, each with a 300-byte value, so 100 rows take about
// 30,000 bytes and spread over many pages. The text holds no BEGIN or COMMIT; the caller adds
// them. Names restart at zero, so running it twice on one table would break the primary key.
std::string FillerInserts(int count) {
  std::string sql;
  for (int i = 0; i < count; ++i) {
    sql += "INSERT INTO prefs VALUES('filler" + std::to_string(i) + "', '" + std::string(300, 'f') +
           "');";
  }
  return sql;
}

// The members are initialised in the order declared, so directory must stay above file, whose path
// is built from it.
class SqliteStoreTest : public ::testing::Test {
 protected:
  TempDirectory directory;
  fs::path file = directory.path() / SqliteStore::kFileName;
};

TEST_F(SqliteStoreTest, KeepsEntriesAcrossReopenInThePrefsTable) {
  {
    // The scope ends this store before the next one opens, so the values read later must come from
    // the file.
    SqliteStore store = SqliteStore::Open(directory.path());
    EXPECT_TRUE(store.persistence().persistent);
    store.Set("Credit", "300");
    store.Set("Bet", "3");
    store.Delete("Bet");
  }
  SqliteStore store = SqliteStore::Open(directory.path());
  EXPECT_EQ(store.Get("Credit"), "300");
  EXPECT_EQ(store.Get("Bet"), std::nullopt);

  sqlite3* raw = nullptr;
  // Opened without the create flag: a missing file is an error here rather than a new empty
  // database.
  ASSERT_EQ(sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database(raw, &sqlite3_close);
  sqlite3_stmt* statement = nullptr;
  // SQLite keeps the text of the CREATE statement in sqlite_master. The comparison below is exact,
  // spacing included, so a changed table layout has to be changed here too.
  ASSERT_EQ(sqlite3_prepare_v2(raw, "SELECT sql FROM sqlite_master WHERE name = 'prefs'", -1,
                               &statement, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
               "CREATE TABLE prefs(name TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
  // The column text belongs to the statement, so it is compared before this call. The statement
  // must also go before the handle closes, because sqlite3_close refuses while one is still open.
  sqlite3_finalize(statement);
}

TEST_F(SqliteStoreTest, EachWriteIsCommittedWhenItReturns) {
  SqliteStore writer = SqliteStore::Open(directory.path());
  // Opens a new read-only store for each look while the writer stays open, so it sees committed
  // data only. A failed open also gives nullopt; the EXPECT_TRUE tells that apart from an absent
  // name.
  const auto onDisk = [&](const char* name) {
    std::string error;
    auto reader = SqliteStore::OpenReadOnly(directory.path(), error);
    EXPECT_TRUE(reader) << error;
    return reader ? reader->Get(name) : std::nullopt;
  };
  // The first value inserts the row and the next two replace it, so both kinds of write are
  // checked.
  for (const char* value : {"1", "2", "3"}) {
    writer.Set("SpinCount", value);
    EXPECT_EQ(onDisk("SpinCount"), value);
  }
  writer.DeleteAll();
  EXPECT_EQ(onDisk("SpinCount"), std::nullopt);
}

TEST_F(SqliteStoreTest, UnusableFileIsMovedAsideWholeAndAFreshStoreStarted) {
  struct Damage {
    const char* what;
    void (*apply)(const fs::path& file);
  };
  // Three kinds of damage: no SQLite file at all, a real database with spoiled pages, and a sound
  // database whose prefs table has other columns.
  const Damage damages[] = {
      {"not a database", [](const fs::path& f) { WriteFile(f, "{\"Credit\": 300}\n"); }},
      {"pages overwritten",
       [](const fs::path& f) {
         Sql(f, "CREATE TABLE prefs(name TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);");
         Sql(f, ("BEGIN;" + FillerInserts(100) + "COMMIT;").c_str());
         std::string bytes = ReadFile(f);
         // With 4096-byte pages this begins 100 bytes into the second page, at 4196, 4203, 4210
         // and so on. The first page, with the file header and the schema, stays whole, so the
         // damage lies deeper than the header.
         for (std::size_t i = 4096 + 100; i < bytes.size(); i += 7) bytes[i] = '\x5a';
         WriteFile(f, bytes);
       }},
      {"another layout",
       [](const fs::path& f) { Sql(f, "CREATE TABLE prefs(key INTEGER, data BLOB);"); }},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    // A folder of its own for each case, so copies from an earlier case cannot disturb the count
    // of one below.
    TempDirectory dir;
    const fs::path target = dir.path() / SqliteStore::kFileName;
    damage.apply(target);
    // Read before the open, which moves the file away and puts a fresh one in its place.
    const std::string original = ReadFile(target);

    LogCapture log;
    {
      SqliteStore store = SqliteStore::Open(dir.path());
      EXPECT_TRUE(store.persistence().persistent);
      EXPECT_TRUE(store.Names().empty());
      store.Set("Credit", "450");
    }
    const auto moved = MovedAside(dir.path());
    // Must be an ASSERT, since the next lines index moved[0]. The same holds for the log check
    // below.
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadFile(moved[0]), original);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find(moved[0].string()), std::string::npos) << log.errors()[0];
    EXPECT_EQ(SqliteStore::Open(dir.path()).Get("Credit"), "450");
  }
}

TEST_F(SqliteStoreTest, SecondDamageInTheSameSecondKeepsTheFirstCopy) {
  // The second round overwrites the fresh database left by the first. The opens follow each other
  // closely, so a copy named only by the time in seconds could replace the earlier one.
  for (const char* garbage : {"first garbage", "second garbage"}) {
    WriteFile(file, garbage);
    LogCapture log;
    (void)SqliteStore::Open(directory.path());
  }
  std::vector<std::string> copies;
  for (const fs::path& path : MovedAside(directory.path())) copies.push_back(ReadFile(path));
  // Sorted because the directory order is not fixed; "first garbage" comes before "second
  // garbage".
  std::sort(copies.begin(), copies.end());
  EXPECT_EQ(copies, (std::vector<std::string>{"first garbage", "second garbage"}));
}

TEST_F(SqliteStoreTest, UnreachableFileIsLeftAloneAndTheRunKeepsStateInMemory) {
  fs::create_directory(file);  // something that can never be opened as a file
  // Gives the directory some content, so the last check can show that it was neither emptied nor
  // replaced.
  WriteFile(file / "keep", "data");
  LogCapture log;
  SqliteStore store = SqliteStore::Open(directory.path());
  EXPECT_FALSE(store.persistence().persistent);
  store.Set("Credit", "7");
  EXPECT_EQ(store.Get("Credit"), "7");
  EXPECT_EQ(log.errors().size(), 1u);
  // A path that cannot be opened is not treated as damage, so nothing is renamed.
  EXPECT_TRUE(MovedAside(directory.path()).empty());
  EXPECT_EQ(ReadFile(file / "keep"), "data");
}

TEST_F(SqliteStoreTest, ReadOnlyOpenNeverCreatesAnything) {
  std::string error;
  EXPECT_FALSE(SqliteStore::OpenReadOnly(directory.path(), error));
  EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
  // Checks for side files as well as the database: the failed open must leave the folder empty.
  EXPECT_TRUE(fs::is_empty(directory.path()));

  const fs::path absent = directory.path() / "never-made";
  EXPECT_FALSE(SqliteStore::OpenReadOnly(absent, error));
  EXPECT_FALSE(fs::exists(absent));
}

TEST_F(SqliteStoreTest, ReadOnlyStoreReadsAndRefusesEveryWriteLeavingFilesUntouched) {
  // The temporary store is destroyed at the end of this statement, so the writer is gone before
  // the snapshot is taken.
  SqliteStore::Open(directory.path()).Set("Credit", "300");
  const auto before = Snapshot(directory.path());
  // Compared besides the contents, because rewriting the same bytes would still change the time.
  const auto modified = fs::last_write_time(file);
  {
    std::string error;
    auto store = SqliteStore::OpenReadOnly(directory.path(), error);
    ASSERT_TRUE(store) << error;
    LogCapture log;
    store->Set("Credit", "999");
    store->Delete("Credit");
    store->DeleteAll();
    // One error for each refused call. The refused Set is not kept in memory either, so Get below
    // still gives 300.
    EXPECT_EQ(log.errors().size(), 3u);
    EXPECT_EQ(store->Get("Credit"), "300");
    EXPECT_EQ(store->Names(), std::vector<std::string>{"Credit"});
  }
  EXPECT_EQ(Snapshot(directory.path()), before);
  EXPECT_EQ(fs::last_write_time(file), modified);
}

TEST_F(SqliteStoreTest, ReadOnlyOpenOfDamagedFileFailsWithoutMovingIt) {
  WriteFile(file, "garbage that is no database at all");
  const auto before = Snapshot(directory.path());
  std::string error;
  EXPECT_FALSE(SqliteStore::OpenReadOnly(directory.path(), error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Snapshot(directory.path()), before);
}

TEST_F(SqliteStoreTest, ReadOnlyOpenAfterAKilledWriteLeavesTheJournalForTheGame) {
  SqliteStore::Open(directory.path()).Set("Credit", "300");
  // A writer killed inside a transaction big enough to spill into the file.
  ForkedChild child([&](int) {
    sqlite3* raw = nullptr;
    sqlite3_open(file.c_str(), &raw);
    // With a cache of two pages, some 150,000 bytes of filler cannot wait in memory, so SQLite
    // writes changed pages into the file before any commit. It first saves the old pages in the
    // journal. No COMMIT follows.
    const std::string sql =
        "PRAGMA cache_size=2; BEGIN; UPDATE prefs SET value = '0';" + FillerInserts(500);
    sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr);
    // SIGKILL cannot be caught, so no cleanup runs. A normal close would roll the transaction back
    // and remove the journal this test needs.
    kill(getpid(), SIGKILL);
  });
  ASSERT_TRUE(child.started());
  ASSERT_TRUE(WIFSIGNALED(child.Wait()));
  // Confirms the set-up: without a leftover journal the checks below would prove nothing.
  ASSERT_TRUE(fs::exists(directory.path() / "prefs.sqlite3-journal"));

  const auto before = Snapshot(directory.path());
  std::string error;
  // Reading correct data would first need a rollback, which writes to the file, so a read-only
  // open has to refuse.
  EXPECT_FALSE(SqliteStore::OpenReadOnly(directory.path(), error));
  EXPECT_NE(error.find("interrupted"), std::string::npos) << error;
  EXPECT_EQ(Snapshot(directory.path()), before);

  // The game's own open rolls the write back.
  EXPECT_EQ(SqliteStore::Open(directory.path()).Get("Credit"), "300");
  EXPECT_FALSE(fs::exists(directory.path() / "prefs.sqlite3-journal"));
}

TEST_F(SqliteStoreTest, AGroupReachesTheDiskWholeWhenTheOutermostGroupEnds) {
  SqliteStore store = SqliteStore::Open(directory.path());
  store.Set("Credit", "300");
  // Reads the whole table through a separate store. The map is empty when that open fails, which
  // EXPECT_TRUE reports.
  const auto onDisk = [&] {
    std::string error;
    auto reader = SqliteStore::OpenReadOnly(directory.path(), error);
    EXPECT_TRUE(reader) << error;
    std::map<std::string, std::string> entries;
    if (reader)
      for (const std::string& name : reader->Names()) entries[name] = *reader->Get(name);
    return entries;
  };
  const std::map<std::string, std::string> before{{"Credit", "300"}};
  {
    // The group lasts as long as this named object; an unnamed temporary would end at its own
    // semicolon.
    const WriteGroup spin(store);
    store.Set("Credit", "297");
    {
      const WriteGroup inner(store);
      store.Set("SpinCount", "1");
    }
    EXPECT_EQ(onDisk(), before) << "an inner group commits nothing";
    // Credit goes from 297 to deleted to 301 inside the group, so the order of the writes must be
    // kept for 301 to be the result.
    store.Delete("Credit");
    store.Set("Credit", "301");
    EXPECT_EQ(store.Get("Credit"), "301") << "the run reads the group's writes at once";
    EXPECT_EQ(onDisk(), before);
  }
  EXPECT_EQ(onDisk(), (std::map<std::string, std::string>{{"Credit", "301"}, {"SpinCount", "1"}}));
  EXPECT_TRUE(store.persistence().persistent);
}

TEST_F(SqliteStoreTest, StoppedPartWayAGroupLeavesNoneOfItOnTheDisk) {
  SqliteStore store = SqliteStore::Open(directory.path());
  store.Set("Credit", "300");
  LogCapture log;
  {
    const WriteGroup spin(store);
    store.Set("Credit", "297");
    store.Set("SpinCount", "1");
    // Credit 297 and SpinCount 1 are already in the open group and WinAll follows later. All three
    // must stay readable in this run, while the disk keeps Credit 300.
    store.StopPersisting("the game cannot encrypt its saves");
    store.Set("WinAll", "0");
  }
  // The first reason stands: this call changes neither the reason nor the count of errors.
  store.StopPersisting("a later reason");
  EXPECT_EQ(store.persistence(), (Persistence{false, "the game cannot encrypt its saves"}));
  EXPECT_EQ(store.Names(), (std::vector<std::string>{"Credit", "SpinCount", "WinAll"}));
  EXPECT_EQ(store.Get("Credit"), "297");
  EXPECT_EQ(log.errors().size(), 1u);
  // No journal is left, so the unfinished transaction does not stay open in the file.
  EXPECT_FALSE(fs::exists(directory.path() / "prefs.sqlite3-journal"));
  EXPECT_EQ(SqliteStore::Open(directory.path()).Names(), std::vector<std::string>{"Credit"});
  EXPECT_EQ(SqliteStore::Open(directory.path()).Get("Credit"), "300");
}

// A saved game whose file or folder then loses its write bits, as a player's
// may on a copied or locked-down disk.
struct RefusingDisk {
  // Becomes part of the test name, so it may hold only letters, digits and underscores.
  const char* what;
  bool fileExists;
  fs::perms folder;
  // Applied only when fileExists is set.
  fs::perms file;
  bool persistentAtOpening;  // the file looks writable until the first write
  const char* reason;
};

class SqliteStoreRefusingDiskTest : public ::testing::TestWithParam<RefusingDisk> {
 protected:
  void TearDown() override {
    // Runs after a skip or a failed assertion too. Until the folder has its write bit back,
    // nothing in it can be removed.
    fs::permissions(directory.path(), fs::perms::owner_all);
    if (fs::exists(file)) fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  }

  TempDirectory directory;
  fs::path file = directory.path() / SqliteStore::kFileName;
};

TEST_P(SqliteStoreRefusingDiskTest, TheRunReadsWhatItWroteAndTheFileKeepsTheLastWholeWrite) {
  const RefusingDisk& disk = GetParam();
  if (disk.fileExists) {
    SqliteStore saved = SqliteStore::Open(directory.path());
    saved.Set("Credit", "300");
    saved.Set("SpinCount", "7");
  }
  const auto before = Snapshot(directory.path());
  const PermissionsEnforced enforced;
  if (disk.fileExists) fs::permissions(file, disk.file);
  fs::permissions(directory.path(), disk.folder);
  // Chooses what to probe: the folder when its write bit is missing, otherwise the file. If the
  // process can write there anyway, as root can, the refusal cannot be produced and the test is
  // skipped.
  const bool folderLocked = (disk.folder & fs::perms::owner_write) == fs::perms::none;
  if (PermissionsEnforced::CanWrite(folderLocked ? directory.path() : file))
    GTEST_SKIP() << "file permissions do not bind this process";

  LogCapture log;
  SqliteStore store = SqliteStore::Open(directory.path());
  // A read-only file is noticed at opening. In a read-only folder the file itself is still
  // writable, and the failure comes only with the first write, which needs a journal beside the
  // file.
  EXPECT_EQ(store.persistence().persistent, disk.persistentAtOpening);
  EXPECT_EQ(store.Get("Credit"), disk.fileExists ? std::optional<std::string>("300") : std::nullopt)
      << "what the disk holds is read";

  store.Set("Credit", "297");
  {
    // By now saving has failed in all the cases, so this checks that a group works in memory as
    // well.
    const WriteGroup spin(store);
    store.Set("SpinCount", "8");
    store.Set("WinAll", "12");
  }
  store.Delete("WinAll");
  store.Set("Credit", "309");
  EXPECT_EQ(store.persistence(), (Persistence{false, disk.reason}));
  EXPECT_EQ(store.Get("Credit"), "309");
  EXPECT_EQ(store.Get("SpinCount"), "8");
  EXPECT_EQ(store.Get("WinAll"), std::nullopt);
  ASSERT_FALSE(log.errors().empty());
  EXPECT_LE(log.errors().size(), 2u) << "one failure, told once";
  EXPECT_NE(log.errors()[0].find(file.string()), std::string::npos) << log.errors()[0];

  // The snapshot looks into the folder, so its bits are restored first. The contents must match
  // those from before the run, with none of the later writes.
  fs::permissions(directory.path(), fs::perms::owner_all);
  EXPECT_EQ(Snapshot(directory.path()), before) << "the file is as it was";
}

// The first case locks the file, the second only the folder, and the third has a locked folder
// with no save in it. The trailing lambda takes the test names from the what field.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqliteStoreRefusingDiskTest,
    ::testing::Values(RefusingDisk{"ReadOnlyFile", true, fs::perms::owner_all,
                                   fs::perms::owner_read | fs::perms::group_read, false,
                                   "the save file is read-only"},
                      RefusingDisk{"ReadOnlyFolder", true,
                                   fs::perms::owner_read | fs::perms::owner_exec,
                                   fs::perms::owner_read | fs::perms::owner_write, true,
                                   "the save folder is read-only"},
                      RefusingDisk{"ReadOnlyFolderWithoutASave", false,
                                   fs::perms::owner_read | fs::perms::owner_exec, fs::perms::none,
                                   false, "the save file cannot be created or opened"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace briskal
