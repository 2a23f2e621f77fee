#include "platform/services_database.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/log_capture.h"
#include "tests/support/temp_directory.h"

namespace briskal {
namespace {

namespace fs = std::filesystem;
using testing::LogCapture;
using testing::TempDirectory;

// Returns the CREATE statement SQLite keeps for a table, or an empty string when there is no such
// table. The run is declared after the statement it uses, so it is destroyed first.
std::string TableSql(sqlite3* database, const std::string& table) {
  sqlite::Statement statement;
  EXPECT_EQ(sqlite::Prepare(database, "SELECT sql FROM sqlite_master WHERE name = ?1", statement),
            SQLITE_OK);
  sqlite::StatementRun run(statement.get());
  EXPECT_TRUE(run.Bind(1, table));
  return run.Step() == SQLITE_ROW ? run.Text(0) : std::string();
}

TEST(ServicesDatabaseTest, CreatesEveryTableInItsLayoutAndKeepsRowsAcrossOpens) {
  const TempDirectory directory;
  {
    ServicesDatabase database = ServicesDatabase::Open(directory.path());
    ASSERT_TRUE(database.persistent());
    // SQLite keeps the column list as it was written, so even a changed space in the layout fails
    // these comparisons.
    EXPECT_EQ(TableSql(database.handle(), "achievements"),
              "CREATE TABLE achievements(id TEXT PRIMARY KEY NOT NULL, percent REAL NOT NULL, "
              "updated TEXT NOT NULL)");
    EXPECT_EQ(TableSql(database.handle(), "scores"),
              "CREATE TABLE scores(leaderboard TEXT PRIMARY KEY NOT NULL, best INTEGER NOT NULL, "
              "updated TEXT NOT NULL)");
    EXPECT_EQ(TableSql(database.handle(), "notifications"),
              "CREATE TABLE notifications(id INTEGER PRIMARY KEY NOT NULL, channel TEXT NOT NULL, "
              "title TEXT NOT NULL, text TEXT NOT NULL, fire_at TEXT NOT NULL, status TEXT NOT "
              "NULL)");
    // 5000000000 is above 4294967295, the largest unsigned 32-bit number, so a best score cut to
    // 32 bits anywhere on the way would show in the final check.
    ASSERT_EQ(sqlite3_exec(database.handle(),
                           "INSERT INTO scores VALUES('board', 5000000000, '2024-03-10 12:00:00')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
  }
  std::string error;
  // The writing database is gone by now, so the row can only come from the file.
  const auto reader = ServicesDatabase::OpenReadOnly(directory.path(), error);
  ASSERT_TRUE(reader.has_value()) << error;
  sqlite::Statement statement;
  ASSERT_EQ(sqlite::Prepare(reader->handle(), "SELECT best FROM scores", statement), SQLITE_OK);
  sqlite::StatementRun run(statement.get());
  ASSERT_EQ(run.Step(), SQLITE_ROW);
  EXPECT_EQ(run.Int64(0), 5'000'000'000);
}

TEST(ServicesDatabaseTest, AForeignFileIsMovedAsideAndAFreshOneStarted) {
  const TempDirectory directory;
  const fs::path file = directory.path() / ServicesDatabase::kFileName;
  {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    const sqlite::Database foreign(raw);
    // The table has a name the game uses but other columns, so a check by table name alone would
    // take the file for its own.
    ASSERT_EQ(sqlite3_exec(raw, "CREATE TABLE scores(who TEXT)", nullptr, nullptr, nullptr),
              SQLITE_OK);
  }
  const LogCapture log;
  const ServicesDatabase database = ServicesDatabase::Open(directory.path());
  EXPECT_TRUE(database.persistent());
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("not a file of this game"), std::string::npos);
  EXPECT_NE(TableSql(database.handle(), "scores").find("best INTEGER"), std::string::npos);
  // Each comparison adds 0 or 1, so this counts the files that carry the prefix.
  int movedAside = 0;
  for (const auto& entry : fs::directory_iterator(directory.path()))
    movedAside += entry.path().filename().string().starts_with("services.sqlite3.corrupt-");
  EXPECT_EQ(movedAside, 1);
}

TEST(ServicesDatabaseTest, AFileFailingItsIntegrityCheckIsLoggedWithWhatTheCheckFound) {
  const TempDirectory directory;
  const fs::path file = directory.path() / ServicesDatabase::kFileName;
  static_cast<void>(ServicesDatabase::Open(directory.path()));
  {
    // The header's count of free pages, which the check compares with the list.
    std::fstream header(file, std::ios::binary | std::ios::in | std::ios::out);
    header.seekp(36);
    header.write("\0\0\x03\xe7", 4);
  }
  const LogCapture log;
  const ServicesDatabase database = ServicesDatabase::Open(directory.path());
  EXPECT_TRUE(database.persistent());
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("integrity check: "), std::string::npos) << log.errors()[0];
  EXPECT_NE(log.errors()[0].find("freelist"), std::string::npos) << log.errors()[0];
  EXPECT_EQ(log.errors()[0].find("not an error"), std::string::npos) << log.errors()[0];
}

TEST(ServicesDatabaseTest, ReadOnlyOpenOfAMissingFileCreatesNothing) {
  const TempDirectory directory;
  std::string error;
  EXPECT_FALSE(ServicesDatabase::OpenReadOnly(directory.path(), error).has_value());
  EXPECT_NE(error.find("does not exist"), std::string::npos);
  // A plain sqlite3_open would create the file; here the directory must stay empty.
  EXPECT_TRUE(fs::is_empty(directory.path()));
}

TEST(ServicesDatabaseTest, InMemoryHasTheTablesAndIsNotPersistent) {
  const ServicesDatabase database = ServicesDatabase::InMemory();
  ASSERT_NE(database.handle(), nullptr);
  EXPECT_FALSE(database.persistent());
  EXPECT_FALSE(TableSql(database.handle(), "notifications").empty());
}

}  // namespace
}  // namespace briskal
