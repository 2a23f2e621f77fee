#include "platform/services_database.h"

#include <algorithm>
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

// CREATE TABLE IF NOT EXISTS accepts an existing table whatever its columns, so the check has to
// follow. Its queries are prepared but not run: preparing alone resolves the names and fails when
// one is missing.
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
  ServicesDatabase database(
      sqlite::OpenForWriting(dataDirectory / kFileName, SetUp, kPatienceAtOpening));
  if (database.handle()) sqlite3_busy_timeout(database.handle(), 0);
  return database;
}

ServicesDatabase ServicesDatabase::InMemory() {
  ServicesDatabase database(sqlite::OpenForWriting(":memory:", SetUp));
  // A database opened at the first attempt is marked persistent, even one at ":memory:".
  database.connection_.persistent = false;
  return database;
}

std::optional<ServicesDatabase> ServicesDatabase::FromImage(std::span<const std::uint8_t> image) {
  if (image.empty()) return std::nullopt;
  sqlite3* raw = nullptr;
  if (sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    sqlite3_close_v2(raw);
    return std::nullopt;
  }
  sqlite::Connection connection{sqlite::Database(raw), "services (in memory)", true, {}, {}};
  // SQLite takes the copy and frees it with the connection, even on failure.
  auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
  if (bytes == nullptr) return std::nullopt;
  std::copy(image.begin(), image.end(), bytes);
  const auto size = static_cast<sqlite3_int64>(image.size());
  if (sqlite3_deserialize(raw, "main", bytes, size, size,
                          SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) !=
      SQLITE_OK)
    return std::nullopt;
  sqlite::Statement check;
  if (sqlite::Prepare(raw, "PRAGMA quick_check", check) != SQLITE_OK) return std::nullopt;
  {
    sqlite::StatementRun run(check.get());
    if (run.Step() != SQLITE_ROW || run.Text(0) != "ok") return std::nullopt;
  }
  check.reset();
  if (SetUp(raw, sqlite::Mode::kReadWrite) != SQLITE_OK) return std::nullopt;
  return ServicesDatabase(std::move(connection));
}

std::vector<std::uint8_t> ServicesDatabase::Image() const {
  sqlite3_int64 size = 0;
  // Flags of 0 ask for a copy in SQLite's own memory, hence sqlite3_free below.
  unsigned char* bytes = handle() ? sqlite3_serialize(handle(), "main", &size, 0) : nullptr;
  if (bytes == nullptr) return {};
  std::vector<std::uint8_t> image(bytes, bytes + size);
  sqlite3_free(bytes);
  return image;
}

std::int64_t ServicesDatabase::changes() const noexcept {
  // SQLite counts from the opening of the connection, so totals of two connections cannot be
  // compared.
  return handle() ? sqlite3_total_changes64(handle()) : 0;
}

std::optional<ServicesDatabase> ServicesDatabase::OpenReadOnly(
    const std::filesystem::path& dataDirectory, std::string& error) {
  auto connection = sqlite::OpenForReading(dataDirectory / kFileName, SetUp, error);
  if (!connection) return std::nullopt;
  return ServicesDatabase(std::move(*connection));
}

}  // namespace briskal
