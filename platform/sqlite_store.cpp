#include "platform/sqlite_store.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <utility>

#include "engine/debug_log.h"
#include "platform/sqlite_database.h"

namespace briskal {

struct SqliteStore::State {
  sqlite::Connection disk;  // written only while persistence says so
  sqlite::Statement set;    // the write statements stay empty on a store opened for inspection
  sqlite::Statement remove;
  sqlite::Statement removeAll;
  bool forInspection = false;
  std::map<std::string, std::string, std::less<>> entries;  // what this run reads
  Persistence persistence;
  int groupDepth = 0;

  [[nodiscard]] int Load(sqlite3* database) {
    entries.clear();
    sqlite::Statement all;
    // A file whose prefs table has another layout fails here: it is foreign.
    if (const int code = sqlite::Prepare(database, "SELECT name, value FROM prefs", all);
        code != SQLITE_OK)
      return code;
    // Declared after the statement it uses, so it is destroyed first and the reset comes before
    // the finalize.
    sqlite::StatementRun run(all.get());
    int code = SQLITE_OK;
    while ((code = run.Step()) == SQLITE_ROW) entries.insert_or_assign(run.Text(0), run.Text(1));
    return code == SQLITE_DONE ? SQLITE_OK : code;
  }

  // Runs on each attempt to open. The table is created before Load reads it, so a new file yields
  // an empty map rather than an error; a prefs table that already exists is left as it is,
  // whatever its columns.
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
    int code = Load(database);
    if (code != SQLITE_OK || mode == sqlite::Mode::kReadOnly) return code;
    // Preparing this checks the layout further: ON CONFLICT(name) needs a unique key on name, and
    // SQLite refuses the statement without one.
    code = sqlite::Prepare(database,
                           "INSERT INTO prefs(name, value) VALUES(?1, ?2) "
                           "ON CONFLICT(name) DO UPDATE SET value = excluded.value",
                           set);
    if (code == SQLITE_OK)
      code = sqlite::Prepare(database, "DELETE FROM prefs WHERE name = ?1", remove);
    if (code == SQLITE_OK) code = sqlite::Prepare(database, "DELETE FROM prefs", removeAll);
    return code;
  }

  // The action holds a raw pointer to this State, which must stay in place for as long as the
  // action can run.
  [[nodiscard]] sqlite::SetUp SetUpAction() {
    return [this](sqlite3* database, sqlite::Mode mode) { return SetUp(database, mode); };
  }

  // The run has read what it needs; a file it may not write is let go.
  void AfterOpening() {
    if (forInspection) {
      persistence = {false, "the save file was opened for reading only"};
    } else if (!disk.persistent) {
      persistence = {false, disk.reason};
    }
    // Load has already filled the map, so neither a read-only file nor a fallback database in
    // memory is needed any longer.
    if (!persistence.persistent) ReleaseDisk();
  }

  // Refuses a write on a store opened for inspection, saying so.
  [[nodiscard]] bool Refuses(const char* what) const {
    if (!forInspection) return false;
    DebugLog::Error(disk.label + ": " + what + " refused, opened read-only");
    return true;
  }

  void Write(sqlite3_stmt* statement, std::initializer_list<std::string_view> parameters,
             const char* what) {
    // After ReleaseDisk the statement passed in is null; this check keeps it from being used.
    if (!persistence.persistent) return;
    const int code = Run(statement, parameters);
    // Only once the run has let the statement go: a failure releases it.
    if (code != SQLITE_DONE) Fail(what, code);
  }

  // SQLITE_DONE is the one success, as these statements return no rows. The code is taken before
  // the local run's destructor resets the statement. A parameter that cannot be bound comes back
  // as SQLITE_TOOBIG, so the caller handles it like any failed step.
  [[nodiscard]] static int Run(sqlite3_stmt* statement,
                               std::initializer_list<std::string_view> parameters) {
    sqlite::StatementRun run(statement);
    int index = 1;
    for (const std::string_view parameter : parameters)
      if (!run.Bind(index++, parameter)) return SQLITE_TOOBIG;
    return run.Step();
  }

  void Execute(const char* sql, const char* what) {
    if (!persistence.persistent) return;
    if (const int code = sqlite3_exec(disk.database.get(), sql, nullptr, nullptr, nullptr);
        code != SQLITE_OK)
      Fail(what, code);
  }

  void Fail(const char* what, int code) {
    sqlite::LogFailure(disk, what, code);
    Stop(sqlite::PlainWords(code));
  }

  // The first reason stands, because later calls return at once. The map keeps everything, even
  // the changes of a group that the file loses, so reads go on as before. The rollback must come
  // before ReleaseDisk, which gives up the connection it runs on.
  void Stop(std::string_view reason) {
    if (!persistence.persistent) return;
    persistence = {false, std::string(reason)};
    DebugLog::Error(disk.label + ": writes no longer reach the disk (" + persistence.reason +
                    "); the rest of this run is kept in memory only");
    // A group under way leaves the file whole: rolled back now or, when even
    // that fails, by the journal at the next opening.
    if (disk.database && sqlite3_get_autocommit(disk.database.get()) == 0)
      sqlite3_exec(disk.database.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    ReleaseDisk();
  }

  // The statements must go as well as the connection: sqlite3_close_v2 puts off the real close
  // while a statement is still unfinalized, and the file would stay open.
  void ReleaseDisk() {
    set.reset();
    remove.reset();
    removeAll.reset();
    disk.database.reset();
  }
};

SqliteStore::SqliteStore(std::unique_ptr<State> state) noexcept : state_(std::move(state)) {}
SqliteStore::SqliteStore(SqliteStore&&) noexcept = default;
SqliteStore& SqliteStore::operator=(SqliteStore&&) noexcept = default;
SqliteStore::~SqliteStore() = default;

SqliteStore SqliteStore::Open(const std::filesystem::path& dataDirectory) {
  auto state = std::make_unique<State>();
  state->disk = sqlite::OpenForWriting(dataDirectory / kFileName, state->SetUpAction());
  state->AfterOpening();
  return SqliteStore(std::move(state));
}

std::optional<SqliteStore> SqliteStore::OpenReadOnly(const std::filesystem::path& dataDirectory,
                                                     std::string& error) {
  auto state = std::make_unique<State>();
  state->forInspection = true;
  auto connection = sqlite::OpenForReading(dataDirectory / kFileName, state->SetUpAction(), error);
  if (!connection) {
    error = "no saved state: " + error;
    return std::nullopt;
  }
  state->disk = std::move(*connection);
  state->AfterOpening();
  return SqliteStore(std::move(state));
}

std::optional<std::string> SqliteStore::Get(std::string_view name) const {
  if (!state_) return std::nullopt;
  const auto found = state_->entries.find(name);
  if (found == state_->entries.end()) return std::nullopt;
  return found->second;
}

std::vector<std::string> SqliteStore::Names() const {
  std::vector<std::string> names;
  if (!state_) return names;
  names.reserve(state_->entries.size());
  for (const auto& [name, value] : state_->entries) names.push_back(name);
  return names;
}

void SqliteStore::Set(std::string_view name, std::string_view value) {
  if (!state_ || state_->Refuses("write")) return;
  // The map changes before the disk is tried, so the new value reads back even when the write
  // fails.
  state_->entries.insert_or_assign(std::string(name), std::string(value));
  state_->Write(state_->set.get(), {name, value}, "write");
}

void SqliteStore::Delete(std::string_view name) {
  if (!state_ || state_->Refuses("delete")) return;
  if (const auto found = state_->entries.find(name); found != state_->entries.end())
    state_->entries.erase(found);
  state_->Write(state_->remove.get(), {name}, "delete");
}

void SqliteStore::DeleteAll() {
  if (!state_ || state_->Refuses("delete all")) return;
  state_->entries.clear();
  state_->Write(state_->removeAll.get(), {}, "delete all");
}

void SqliteStore::BeginGroup() {
  // Nested groups join the outermost transaction. Two nested calls take the depth from 0 to 1 to 2
  // and only the first runs BEGIN; of the matching ends, 2 to 1 does nothing and 1 to 0 commits.
  if (!state_ || state_->groupDepth++ > 0) return;
  // Takes the write lock at once, so no other copy of the game slips in
  // between the group's writes.
  state_->Execute("BEGIN IMMEDIATE", "start of a group");
}

void SqliteStore::EndGroup() {
  // An end without a begin is ignored, so the depth never goes negative. If writing stopped inside
  // the group, the count still unwinds and Execute skips the COMMIT.
  if (!state_ || state_->groupDepth == 0 || --state_->groupDepth > 0) return;
  state_->Execute("COMMIT", "commit of a group");
}

Persistence SqliteStore::persistence() const {
  if (!state_) return {false, "the save file is closed"};
  return state_->persistence;
}

std::string SqliteStore::damagedSaveCopy() const {
  return state_ ? state_->disk.movedAside : std::string();
}

void SqliteStore::StopPersisting(std::string_view reason) {
  if (state_) state_->Stop(reason);
}

}  // namespace briskal
