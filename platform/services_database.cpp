#include "platform/services_database.h"

#include <utility>

namespace briskal {
namespace {

// `updated` and `fire_at` hold date-time text; `status` is "scheduled" or
// "delivered".
constexpr const char* kTables =
    "CREATE TABLE IF NOT EXISTS achievements("
    "id TEXT PRIMARY KEY NOT NULL, percent REAL NOT NULL, updated TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS scores("
    "leaderboard TEXT PRIMARY KEY NOT NULL, best INTEGER NOT NULL, updated TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS notifications("
    "id INTEGER PRIMARY KEY NOT NULL, channel TEXT NOT NULL, title TEXT NOT NULL, "
    "text TEXT NOT NULL, fire_at TEXT NOT NULL, status TEXT NOT NULL)";

// Every column the services read: a table of another layout fails here.
constexpr const char* kLayoutCheck[] = {
    "SELECT id, percent, updated FROM achievements LIMIT 0",
    "SELECT leaderboard, best, updated FROM scores LIMIT 0",
    "SELECT id, channel, title, text, fire_at, status FROM notifications LIMIT 0",
};

int SetUp(sqlite3* database, sqlite::Mode mode) {
  if (mode == sqlite::Mode::kReadWrite)
    if (const int code = sqlite3_exec(database, kTables, nullptr, nullptr, nullptr);
        code != SQLITE_OK)
      return code;
  for (const char* sql : kLayoutCheck) {
    sqlite::Statement statement;
    if (const int code = sqlite::Prepare(database, sql, statement); code != SQLITE_OK) return code;
  }
  return SQLITE_OK;
}

}  // namespace

ServicesDatabase ServicesDatabase::Open(const std::filesystem::path& dataDirectory) {
  return ServicesDatabase(sqlite::OpenForWriting(dataDirectory / kFileName, SetUp));
}

ServicesDatabase ServicesDatabase::InMemory() {
  ServicesDatabase database(sqlite::OpenForWriting(":memory:", SetUp));
  database.connection_.persistent = false;
  return database;
}

std::optional<ServicesDatabase> ServicesDatabase::OpenReadOnly(
    const std::filesystem::path& dataDirectory, std::string& error) {
  auto connection = sqlite::OpenForReading(dataDirectory / kFileName, SetUp, error);
  if (!connection) return std::nullopt;
  return ServicesDatabase(std::move(*connection));
}

}  // namespace briskal
