#include "platform/sqlite_store.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <initializer_list>
#include <system_error>
#include <utility>

#include "engine/debug_log.h"

namespace briskal {
namespace {

namespace fs = std::filesystem;

struct DatabaseClose {
  void operator()(sqlite3* database) const noexcept { sqlite3_close_v2(database); }
};
struct StatementFinalize {
  void operator()(sqlite3_stmt* statement) const noexcept { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseClose>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalize>;

// One use of a prepared statement. Resetting at the end releases the read
// lock and leaves the statement clean for its next use.
class StatementRun {
 public:
  explicit StatementRun(sqlite3_stmt* statement) noexcept : statement_(statement) {}
  ~StatementRun() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementRun(const StatementRun&) = delete;
  StatementRun& operator=(const StatementRun&) = delete;

  [[nodiscard]] bool Bind(int index, std::string_view text) noexcept {
    // SQLite binds a null pointer as NULL, which the table refuses; an empty
    // view may carry one.
    const char* data = text.data() != nullptr ? text.data() : "";
    return sqlite3_bind_text64(statement_, index, data, text.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8) == SQLITE_OK;
  }
  [[nodiscard]] int Step() noexcept { return sqlite3_step(statement_); }
  [[nodiscard]] std::string Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
  }

 private:
  sqlite3_stmt* statement_;
};

enum class Mode { kReadWrite, kReadOnly };

enum class Outcome {
  kOpened,
  kUnusable,     // damaged or foreign: worth moving aside
  kUnavailable,  // cannot be reached now (permissions, locks, disk): leave it alone
};

[[nodiscard]] bool IsDamage(int code) noexcept {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

[[nodiscard]] std::string Describe(sqlite3* database, int code) {
  if (code == SQLITE_READONLY_ROLLBACK) {
    return "a write was interrupted and must be rolled back by the game first";
  }
  const char* message = database != nullptr ? sqlite3_errmsg(database) : sqlite3_errstr(code);
  return message != nullptr ? message : sqlite3_errstr(code);
}

[[nodiscard]] std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32] = {};
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
  return text;
}

// Renames the file and its journals out of the way; the data stays on disk
// for a human to look at. nullopt, with nothing moved, when the main file
// cannot be renamed.
[[nodiscard]] std::optional<std::string> MoveAside(const std::string& file) {
  std::error_code error;
  const std::string base = file + ".corrupt-" + UtcStamp();
  std::string target = base;
  for (int n = 1; fs::exists(target, error); ++n) target = base + "-" + std::to_string(n);
  fs::rename(file, target, error);
  if (error) return std::nullopt;
  // A journal left beside the fresh file would be played back into it.
  for (const char* sidecar : {"-journal", "-wal", "-shm"}) {
    const std::string from = file + sidecar;
    if (fs::exists(from, error)) fs::rename(from, target + sidecar, error);
  }
  return target;
}

}  // namespace

namespace detail {

struct SqliteConnection {
  Database database;  // declared first: the statements are finalised before it closes
  Statement get;
  Statement names;
  Statement set;  // the write statements stay empty on a read-only store
  Statement remove;
  Statement removeAll;
  std::string label;
  bool persistent = true;
};

}  // namespace detail

namespace {

using detail::SqliteConnection;

struct Attempt {
  std::unique_ptr<SqliteConnection> connection;
  Outcome outcome = Outcome::kUnavailable;
  std::string reason;
};

class Connector {
 public:
  Connector(std::string file, Mode mode) : file_(std::move(file)), mode_(mode) {}

  [[nodiscard]] Attempt Run() {
    auto connection = std::make_unique<SqliteConnection>();
    connection->label = file_;
    const int flags = mode_ == Mode::kReadOnly ? SQLITE_OPEN_READONLY
                                               : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(file_.c_str(), &raw, flags, nullptr);
    connection->database.reset(raw);
    if (opened != SQLITE_OK) return Fail(raw, opened);
    sqlite3* database = raw;
    sqlite3_extended_result_codes(database, 1);
    // Another copy of the game may hold the write lock for a moment.
    sqlite3_busy_timeout(database, 2000);

    if (mode_ == Mode::kReadWrite) {
      // The rollback journal, unlike WAL, lets a read-only reader open the
      // file without creating files beside it.
      for (const char* pragma : {"PRAGMA journal_mode=DELETE", "PRAGMA synchronous=FULL"}) {
        if (const int code = sqlite3_exec(database, pragma, nullptr, nullptr, nullptr);
            code != SQLITE_OK) {
          return Fail(database, code);
        }
      }
    }
    if (const int code = QuickCheck(database); code != SQLITE_OK) {
      return Fail(database, code);
    }
    if (mode_ == Mode::kReadWrite) {
      if (const int code = sqlite3_exec(database,
                                        "CREATE TABLE IF NOT EXISTS prefs("
                                        "name TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)",
                                        nullptr, nullptr, nullptr);
          code != SQLITE_OK) {
        return Fail(database, code);
      }
    }
    // A file whose prefs table has another layout fails here: it is foreign.
    const bool prepared =
        Prepare(database, "SELECT value FROM prefs WHERE name = ?1", connection->get) &&
        Prepare(database, "SELECT name FROM prefs ORDER BY name", connection->names) &&
        (mode_ == Mode::kReadOnly ||
         (Prepare(database,
                  "INSERT INTO prefs(name, value) VALUES(?1, ?2) "
                  "ON CONFLICT(name) DO UPDATE SET value = excluded.value",
                  connection->set) &&
          Prepare(database, "DELETE FROM prefs WHERE name = ?1", connection->remove) &&
          Prepare(database, "DELETE FROM prefs", connection->removeAll)));
    if (!prepared) {
      Attempt attempt = Fail(database, prepareCode_);
      if ((prepareCode_ & 0xff) == SQLITE_ERROR) {
        attempt.outcome = Outcome::kUnusable;
        attempt.reason = "not a store of this game: " + attempt.reason;
      }
      return attempt;
    }
    return Attempt{std::move(connection), Outcome::kOpened, {}};
  }

 private:
  [[nodiscard]] static int QuickCheck(sqlite3* database) {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v2(database, "PRAGMA quick_check", -1, &raw, nullptr);
    const Statement statement(raw);
    if (code != SQLITE_OK) return code;
    StatementRun run(raw);
    const int stepped = run.Step();
    if (stepped != SQLITE_ROW) return stepped == SQLITE_DONE ? SQLITE_CORRUPT : stepped;
    return run.Text(0) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
  }

  [[nodiscard]] bool Prepare(sqlite3* database, const char* sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    prepareCode_ = sqlite3_prepare_v2(database, sql, -1, &raw, nullptr);
    statement.reset(raw);
    return prepareCode_ == SQLITE_OK;
  }

  [[nodiscard]] static Attempt Fail(sqlite3* database, int code) {
    return Attempt{nullptr, IsDamage(code) ? Outcome::kUnusable : Outcome::kUnavailable,
                   Describe(database, code)};
  }

  std::string file_;
  Mode mode_;
  int prepareCode_ = SQLITE_OK;
};

void LogFailure(const SqliteConnection& connection, const char* what, int code) {
  DebugLog::Error("Saved state " + connection.label + ": " + what + " failed (" +
                  Describe(connection.database.get(), code) + ")");
}

}  // namespace

SqliteStore::SqliteStore(std::unique_ptr<SqliteConnection> connection) noexcept
    : connection_(std::move(connection)) {}
SqliteStore::SqliteStore(SqliteStore&&) noexcept = default;
SqliteStore& SqliteStore::operator=(SqliteStore&&) noexcept = default;
SqliteStore::~SqliteStore() = default;

SqliteStore SqliteStore::Open(const std::filesystem::path& dataDirectory) {
  const std::string file = (dataDirectory / kFileName).string();
  Attempt attempt = Connector(file, Mode::kReadWrite).Run();
  if (attempt.outcome == Outcome::kUnusable) {
    if (const auto moved = MoveAside(file)) {
      DebugLog::Error("Saved state " + file + " is unusable (" + attempt.reason +
                      "); moved it to " + *moved + " and started empty");
      attempt = Connector(file, Mode::kReadWrite).Run();
    } else {
      attempt.reason += "; it could not be moved aside";
    }
  }
  if (attempt.outcome != Outcome::kOpened) {
    DebugLog::Error("Saved state " + file + " cannot be used (" + attempt.reason +
                    "); this run keeps its saved state in memory only");
    attempt = Connector(":memory:", Mode::kReadWrite).Run();
    if (attempt.connection) {
      attempt.connection->label = file + " (in memory)";
      attempt.connection->persistent = false;
    }
  }
  return SqliteStore(std::move(attempt.connection));
}

std::optional<SqliteStore> SqliteStore::OpenReadOnly(const std::filesystem::path& dataDirectory,
                                                     std::string& error) {
  const std::string file = (dataDirectory / kFileName).string();
  std::error_code missing;
  if (!fs::is_regular_file(file, missing)) {
    error = "no saved state: " + file + " does not exist";
    return std::nullopt;
  }
  Attempt attempt = Connector(file, Mode::kReadOnly).Run();
  if (attempt.outcome != Outcome::kOpened) {
    error = "cannot read " + file + ": " + attempt.reason;
    return std::nullopt;
  }
  return SqliteStore(std::move(attempt.connection));
}

std::optional<std::string> SqliteStore::Get(std::string_view name) const {
  if (!connection_ || !connection_->get) return std::nullopt;
  StatementRun run(connection_->get.get());
  if (!run.Bind(1, name)) return std::nullopt;
  const int code = run.Step();
  if (code == SQLITE_ROW) return run.Text(0);
  if (code != SQLITE_DONE) LogFailure(*connection_, "read", code);
  return std::nullopt;
}

std::vector<std::string> SqliteStore::Names() const {
  std::vector<std::string> names;
  if (!connection_ || !connection_->names) return names;
  StatementRun run(connection_->names.get());
  int code = SQLITE_OK;
  while ((code = run.Step()) == SQLITE_ROW) names.push_back(run.Text(0));
  if (code != SQLITE_DONE) LogFailure(*connection_, "listing", code);
  return names;
}

namespace {

void RunWrite(const SqliteConnection* connection, sqlite3_stmt* statement,
              std::initializer_list<std::string_view> parameters, const char* what) {
  if (connection == nullptr) return;
  if (statement == nullptr) {
    DebugLog::Error("Saved state " + connection->label + ": " + what +
                    " refused, opened read-only");
    return;
  }
  StatementRun run(statement);
  int index = 1;
  for (const std::string_view parameter : parameters) {
    if (!run.Bind(index++, parameter)) {
      LogFailure(*connection, what, SQLITE_TOOBIG);
      return;
    }
  }
  if (const int code = run.Step(); code != SQLITE_DONE) LogFailure(*connection, what, code);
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
  return connection_ && connection_->persistent;
}

}  // namespace briskal
