#pragma once

// The game's own SQLite files: opening them safely, and the RAII handles every
// user of one shares. A file of ours that is damaged or foreign is moved aside,
// never deleted; one that cannot be reached at all leaves the run on a
// database in memory, so the game plays on.

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace briskal::sqlite {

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

  [[nodiscard]] bool Bind(int index, std::string_view text) noexcept;
  [[nodiscard]] bool Bind(int index, std::int64_t value) noexcept;
  [[nodiscard]] bool Bind(int index, double value) noexcept;
  [[nodiscard]] int Step() noexcept { return sqlite3_step(statement_); }
  [[nodiscard]] std::string Text(int column) const;
  [[nodiscard]] std::int64_t Int64(int column) const noexcept {
    return sqlite3_column_int64(statement_, column);
  }
  [[nodiscard]] double Double(int column) const noexcept {
    return sqlite3_column_double(statement_, column);
  }

 private:
  sqlite3_stmt* statement_;
};

enum class Mode { kReadWrite, kReadOnly };

struct Connection {
  Database database;
  std::string label;  // the file, for log lines
  bool persistent = true;
  std::string reason;  // why not persistent, in a player's words
  std::string movedAside;  // where a damaged file was moved at opening; empty when none was
};

// Readies a freshly opened database for its user: creates its tables (when
// writable) and prepares its statements. Returns SQLITE_OK or the failing
// code; SQLITE_ERROR from a prepare means the file is not one of ours. It runs
// again on every attempt, so it prepares anew each time.
using SetUp = std::function<int(sqlite3* database, Mode mode)>;

// How long a statement of a freshly opened connection waits for another
// process's lock before it gives up with SQLITE_BUSY.
inline constexpr std::chrono::milliseconds kDefaultPatience{2000};

// Opens or creates the file with a rollback journal and full sync. A damaged
// file, or one `setUp` finds foreign, is moved to <file>.corrupt-<UTC time>
// and a fresh one started in its place; when no file can be used (no
// permission, locked by another copy of the game) the connection is a
// database in memory for this run, with `persistent` false, and the file is
// left as it is. A file that can be read but not written is opened for
// reading, with `persistent` false. Every fallback is written to the debug log.
// The connection's `movedAside` says where a damaged file went.
[[nodiscard]] Connection OpenForWriting(const std::filesystem::path& file, const SetUp& setUp,
                                        std::chrono::milliseconds patience = kDefaultPatience);

// For inspection: never creates, changes or recovers a file. nullopt, with a
// one-line reason in `error`, when there is no readable database.
[[nodiscard]] std::optional<Connection> OpenForReading(const std::filesystem::path& file,
                                                       const SetUp& setUp, std::string& error);

// Runs `writes` in one transaction that takes the write lock at once: all of
// them reach the file, or none does. SQLITE_OK once committed, else the first
// failing code, everything rolled back.
[[nodiscard]] int WriteTogether(sqlite3* database, const std::function<int()>& writes);

// While it lives, the connection's statements wait for another process's
// lock until `patience` from now has passed, all of them together; afterwards
// none waits at all.
class Patience {
 public:
  Patience(sqlite3* database, std::chrono::milliseconds patience) noexcept;
  ~Patience();
  Patience(const Patience&) = delete;
  Patience& operator=(const Patience&) = delete;

 private:
  static int Wait(void* self, int tries) noexcept;

  sqlite3* database_;
  std::chrono::steady_clock::time_point deadline_;
};

// Whether the code means another process holds the lock for now.
[[nodiscard]] bool IsBusy(int code) noexcept;

// Prepares one statement; the code SQLite gave.
[[nodiscard]] int Prepare(sqlite3* database, const char* sql, Statement& statement);

// SQLite's own words for a failure.
[[nodiscard]] std::string Describe(sqlite3* database, int code);
// A failure to reach the file in a player's words: "the disk is full".
[[nodiscard]] std::string PlainWords(int code);
void LogFailure(const Connection& connection, std::string_view what, int code);

}  // namespace briskal::sqlite
