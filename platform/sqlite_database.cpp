#include "platform/sqlite_database.h"

#include <chrono>
#include <ctime>
#include <system_error>
#include <utility>

#include "engine/debug_log.h"

namespace briskal::sqlite {
namespace {

namespace fs = std::filesystem;

// Kept apart so that a good file that is merely locked or out of reach is not moved away.
enum class Outcome {
  kOpened,
  kUnusable,     // damaged or foreign: worth moving aside
  kUnavailable,  // cannot be reached now (permissions, locks, disk): leave it alone
};

// The connection is set exactly when the outcome is kOpened; otherwise reason and code say what
// failed.
struct Attempt {
  std::optional<Connection> connection;
  Outcome outcome = Outcome::kUnavailable;
  std::string reason;
  int code = SQLITE_OK;
};

[[nodiscard]] bool IsDamage(int code) noexcept {
  // Extended codes keep the primary one in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
  // 0xff is 11, SQLITE_CORRUPT.
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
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
  // The stamp counts whole seconds, so a second file moved within the same one gets "-1", the next
  // "-2".
  for (int n = 1; fs::exists(target, error); ++n) target = base + "-" + std::to_string(n);
  fs::rename(file, target, error);
  if (error) return std::nullopt;
  // A journal left beside the fresh file would be played back into it.
  for (const char* sidecar : {"-journal", "-wal", "-shm"}) {
    const std::string from = file + sidecar;
    // The suffix goes after the new name, so SQLite still pairs the journal with the moved file.
    if (fs::exists(from, error)) fs::rename(from, target + sidecar, error);
  }
  return target;
}

// Needs the handle still open, as the message is read from it.
[[nodiscard]] Attempt Fail(sqlite3* database, int code) {
  return Attempt{std::nullopt, IsDamage(code) ? Outcome::kUnusable : Outcome::kUnavailable,
                 Describe(database, code), code};
}

// The check's first finding names the damage; SQLite itself reports no error.
[[nodiscard]] std::optional<Attempt> QuickCheck(sqlite3* database) {
  Statement statement;
  if (const int code = Prepare(database, "PRAGMA quick_check", statement); code != SQLITE_OK)
    return Fail(database, code);
  StatementRun run(statement.get());
  const int stepped = run.Step();
  if (stepped != SQLITE_ROW && stepped != SQLITE_DONE) return Fail(database, stepped);
  const std::string finding = stepped == SQLITE_ROW ? run.Text(0) : "no answer";
  if (finding == "ok") return std::nullopt;
  return Attempt{std::nullopt, Outcome::kUnusable, "integrity check: " + finding.substr(0, 200),
                 SQLITE_CORRUPT};
}

[[nodiscard]] Attempt Connect(const std::string& file, Mode mode, const SetUp& setUp,
                              std::chrono::milliseconds patience) {
  Connection connection{nullptr, file, true, {}, {}};
  const int flags =
      mode == Mode::kReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  connection.database.reset(raw);
  if (opened != SQLITE_OK) return Fail(raw, opened);
  sqlite3_extended_result_codes(raw, 1);
  // Another copy of the game may hold the write lock for a moment.
  sqlite3_busy_timeout(raw, static_cast<int>(patience.count()));

  if (mode == Mode::kReadWrite && sqlite3_db_readonly(raw, "main") == 1) {
    // Opened, but only for reading: what it holds can still be had.
    connection.persistent = false;
    connection.reason = PlainWords(SQLITE_READONLY);
  }
  if (mode == Mode::kReadWrite) {
    // The rollback journal, unlike WAL, lets a read-only reader open the
    // file without creating files beside it.
    for (const char* pragma : {"PRAGMA journal_mode=DELETE", "PRAGMA synchronous=FULL"})
      if (const int code = sqlite3_exec(raw, pragma, nullptr, nullptr, nullptr); code != SQLITE_OK)
        return Fail(raw, code);
  }
  if (auto failed = QuickCheck(raw)) return std::move(*failed);
  if (const int code = setUp(raw, mode); code != SQLITE_OK) {
    Attempt attempt = Fail(raw, code);
    // A table of another layout fails its statements: the file is foreign.
    if ((code & 0xff) == SQLITE_ERROR) {
      attempt.outcome = Outcome::kUnusable;
      attempt.reason = "not a file of this game: " + attempt.reason;
    }
    return attempt;
  }
  return Attempt{std::move(connection), Outcome::kOpened, {}};
}

}  // namespace

bool StatementRun::Bind(int index, std::string_view text) noexcept {
  // SQLite binds a null pointer as NULL, which NOT NULL columns refuse; an
  // empty view may carry one.
  const char* data = text.data() != nullptr ? text.data() : "";
  // SQLITE_TRANSIENT makes SQLite copy the text, so the view may end after this call. Parameters
  // count from 1, the columns of Text from 0.
  return sqlite3_bind_text64(statement_, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) ==
         SQLITE_OK;
}

bool StatementRun::Bind(int index, std::int64_t value) noexcept {
  return sqlite3_bind_int64(statement_, index, value) == SQLITE_OK;
}

bool StatementRun::Bind(int index, double value) noexcept {
  return sqlite3_bind_double(statement_, index, value) == SQLITE_OK;
}

std::string StatementRun::Text(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  if (text == nullptr) return {};
  // The byte count is asked for after the text, since fetching the text may convert the value;
  // using it keeps embedded zero bytes.
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

Connection OpenForWriting(const std::filesystem::path& path, const SetUp& setUp,
                          std::chrono::milliseconds patience) {
  const std::string file = path.string();
  Attempt attempt = Connect(file, Mode::kReadWrite, setUp, patience);
  std::string movedAside;
  if (attempt.outcome == Outcome::kUnusable) {
    if (const auto moved = MoveAside(file)) {
      DebugLog::Error(file + " is unusable (" + attempt.reason + "); moved it to " + *moved +
                      " and started empty");
      movedAside = *moved;
      attempt = Connect(file, Mode::kReadWrite, setUp, patience);
    } else {
      attempt.reason += "; it could not be moved aside";
    }
  }
  if (attempt.outcome != Outcome::kOpened) {
    DebugLog::Error(file + " cannot be used (" + attempt.reason +
                    "); this run keeps it in memory only");
    const std::string reason = PlainWords(attempt.code);
    attempt = Connect(":memory:", Mode::kReadWrite, setUp, patience);
    if (attempt.connection) {
      attempt.connection->label = file + " (in memory)";
      attempt.connection->persistent = false;
      attempt.connection->reason = reason;
    }
  } else if (!attempt.connection->persistent) {
    DebugLog::Error(file + " is read-only; this run keeps its changes in memory only");
  }
  if (attempt.connection) {
    attempt.connection->movedAside = std::move(movedAside);
    return std::move(*attempt.connection);
  }
  // Not even memory: a connection without a database, whose every use fails.
  return Connection{nullptr, file + " (unavailable)", false, PlainWords(SQLITE_NOMEM),
                    std::move(movedAside)};
}

std::optional<Connection> OpenForReading(const std::filesystem::path& path, const SetUp& setUp,
                                         std::string& error) {
  const std::string file = path.string();
  std::error_code missing;
  if (!fs::is_regular_file(path, missing)) {
    error = file + " does not exist";
    return std::nullopt;
  }
  Attempt attempt = Connect(file, Mode::kReadOnly, setUp, kDefaultPatience);
  if (attempt.outcome != Outcome::kOpened) {
    error = "cannot read " + file + ": " + attempt.reason;
    return std::nullopt;
  }
  return std::move(attempt.connection);
}

int WriteTogether(sqlite3* database, const std::function<int()>& writes) {
  if (database == nullptr) return SQLITE_MISUSE;
  if (const int code = sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
      code != SQLITE_OK)
    return code;
  int code = writes();
  if (code == SQLITE_OK) code = sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr);
  // A commit refused for a reader's lock leaves the transaction open.
  if (code != SQLITE_OK && sqlite3_get_autocommit(database) == 0)
    sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
  return code;
}

Patience::Patience(sqlite3* database, std::chrono::milliseconds patience) noexcept
    : database_(database), deadline_(std::chrono::steady_clock::now() + patience) {
  if (database_ != nullptr) sqlite3_busy_handler(database_, &Patience::Wait, this);
}

int Patience::Wait(void* self, int) noexcept {
  const auto& patience = *static_cast<const Patience*>(self);
  if (std::chrono::steady_clock::now() >= patience.deadline_) return 0;
  sqlite3_sleep(5);
  return 1;
}

Patience::~Patience() {
  if (database_ != nullptr) sqlite3_busy_timeout(database_, 0);
}

bool IsBusy(int code) noexcept {
  const int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

int Prepare(sqlite3* database, const char* sql, Statement& statement) {
  sqlite3_stmt* raw = nullptr;
  const int code = sqlite3_prepare_v2(database, sql, -1, &raw, nullptr);
  // On failure raw is null, so the statement ends up empty and the one it held before is
  // finalised.
  statement.reset(raw);
  return code;
}

std::string Describe(sqlite3* database, int code) {
  if (code == SQLITE_READONLY_ROLLBACK)
    return "a write was interrupted and must be rolled back by the game first";
  // The connection's own message only when it belongs to this failure: one
  // found by the caller (a bad check result) leaves SQLite's "not an error".
  const char* message = database != nullptr && sqlite3_extended_errcode(database) == code
                            ? sqlite3_errmsg(database)
                            : sqlite3_errstr(code);
  return message != nullptr ? message : sqlite3_errstr(code);
}

std::string PlainWords(int code) {
  // Whole codes are matched first where the low byte would mislead: SQLITE_IOERR_NOMEM is 3082,
  // and 3082 & 0xff is 10, SQLITE_IOERR, which would blame the disk for a lack of memory.
  switch (code) {
    case SQLITE_READONLY_DIRECTORY:
      return "the save folder is read-only";
    case SQLITE_IOERR_NOMEM:
      return "the computer is out of memory";
    default:
      break;
  }
  switch (code & 0xff) {
    case SQLITE_FULL:
      return "the disk is full";
    case SQLITE_READONLY:
      return "the save file is read-only";
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return "the save file may not be written";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "another copy of the game is using the save file";
    case SQLITE_CANTOPEN:
      return "the save file cannot be created or opened";
    case SQLITE_IOERR:
      return "the disk reported an error";
    case SQLITE_NOMEM:
      return "the computer is out of memory";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return "the save file is damaged";
    default:
      return "the save file cannot be written";
  }
}

// Call it straight after the failing step, while the connection still holds that error; a
// connection without a database works too.
void LogFailure(const Connection& connection, std::string_view what, int code) {
  DebugLog::Error(connection.label + ": " + std::string(what) + " failed (" +
                  Describe(connection.database.get(), code) + ")");
}

}  // namespace briskal::sqlite
