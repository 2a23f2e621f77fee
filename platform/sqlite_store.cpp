#include "platform/sqlite_store.h"

#include <initializer_list>
#include <utility>

#include "engine/debug_log.h"
#include "platform/sqlite_database.h"

namespace briskal {

namespace detail {

struct SqliteConnection {
  sqlite::Connection connection;
  sqlite::Statement get;
  sqlite::Statement names;
  sqlite::Statement set;  // the write statements stay empty on a read-only store
  sqlite::Statement remove;
  sqlite::Statement removeAll;

  [[nodiscard]] int SetUp(sqlite3* database, sqlite::Mode mode) {
    if (mode == sqlite::Mode::kReadWrite) {
      if (const int code = sqlite3_exec(database,
                                        "CREATE TABLE IF NOT EXISTS prefs("
                                        "name TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)",
                                        nullptr, nullptr, nullptr);
          code != SQLITE_OK) {
        return code;
      }
    }
    // A file whose prefs table has another layout fails here: it is foreign.
    int code = sqlite::Prepare(database, "SELECT value FROM prefs WHERE name = ?1", get);
    if (code == SQLITE_OK)
      code = sqlite::Prepare(database, "SELECT name FROM prefs ORDER BY name", names);
    if (code != SQLITE_OK || mode == sqlite::Mode::kReadOnly) return code;
    code = sqlite::Prepare(database,
                           "INSERT INTO prefs(name, value) VALUES(?1, ?2) "
                           "ON CONFLICT(name) DO UPDATE SET value = excluded.value",
                           set);
    if (code == SQLITE_OK)
      code = sqlite::Prepare(database, "DELETE FROM prefs WHERE name = ?1", remove);
    if (code == SQLITE_OK) code = sqlite::Prepare(database, "DELETE FROM prefs", removeAll);
    return code;
  }

  [[nodiscard]] sqlite::SetUp SetUpAction() {
    return [this](sqlite3* database, sqlite::Mode mode) { return SetUp(database, mode); };
  }
};

}  // namespace detail

using detail::SqliteConnection;

SqliteStore::SqliteStore(std::unique_ptr<SqliteConnection> connection) noexcept
    : connection_(std::move(connection)) {}
SqliteStore::SqliteStore(SqliteStore&&) noexcept = default;
SqliteStore& SqliteStore::operator=(SqliteStore&&) noexcept = default;
SqliteStore::~SqliteStore() = default;

SqliteStore SqliteStore::Open(const std::filesystem::path& dataDirectory) {
  auto store = std::make_unique<SqliteConnection>();
  store->connection = sqlite::OpenForWriting(dataDirectory / kFileName, store->SetUpAction());
  return SqliteStore(std::move(store));
}

std::optional<SqliteStore> SqliteStore::OpenReadOnly(const std::filesystem::path& dataDirectory,
                                                     std::string& error) {
  auto store = std::make_unique<SqliteConnection>();
  auto connection = sqlite::OpenForReading(dataDirectory / kFileName, store->SetUpAction(), error);
  if (!connection) {
    error = "no saved state: " + error;
    return std::nullopt;
  }
  store->connection = std::move(*connection);
  return SqliteStore(std::move(store));
}

std::optional<std::string> SqliteStore::Get(std::string_view name) const {
  if (!connection_ || !connection_->get) return std::nullopt;
  sqlite::StatementRun run(connection_->get.get());
  if (!run.Bind(1, name)) return std::nullopt;
  const int code = run.Step();
  if (code == SQLITE_ROW) return run.Text(0);
  if (code != SQLITE_DONE) sqlite::LogFailure(connection_->connection, "read", code);
  return std::nullopt;
}

std::vector<std::string> SqliteStore::Names() const {
  std::vector<std::string> names;
  if (!connection_ || !connection_->names) return names;
  sqlite::StatementRun run(connection_->names.get());
  int code = SQLITE_OK;
  while ((code = run.Step()) == SQLITE_ROW) names.push_back(run.Text(0));
  if (code != SQLITE_DONE) sqlite::LogFailure(connection_->connection, "listing", code);
  return names;
}

namespace {

void RunWrite(const SqliteConnection* store, sqlite3_stmt* statement,
              std::initializer_list<std::string_view> parameters, const char* what) {
  if (store == nullptr) return;
  if (statement == nullptr) {
    DebugLog::Error(store->connection.label + ": " + what + " refused, opened read-only");
    return;
  }
  sqlite::StatementRun run(statement);
  int index = 1;
  for (const std::string_view parameter : parameters) {
    if (!run.Bind(index++, parameter)) {
      sqlite::LogFailure(store->connection, what, SQLITE_TOOBIG);
      return;
    }
  }
  if (const int code = run.Step(); code != SQLITE_DONE)
    sqlite::LogFailure(store->connection, what, code);
}

}  // namespace

void SqliteStore::Set(std::string_view name, std::string_view value) {
  RunWrite(connection_.get(), connection_ ? connection_->set.get() : nullptr, {name, value},
           "write");
}

void SqliteStore::Delete(std::string_view name) {
  RunWrite(connection_.get(), connection_ ? connection_->remove.get() : nullptr, {name}, "delete");
}

void SqliteStore::DeleteAll() {
  RunWrite(connection_.get(), connection_ ? connection_->removeAll.get() : nullptr, {},
           "delete all");
}

bool SqliteStore::persistent() const noexcept {
  return connection_ && connection_->connection.persistent;
}

}  // namespace briskal
