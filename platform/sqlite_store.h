#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/key_value_store.h"

namespace briskal {

// The desktop key-value store: one SQLite file in the data directory, table
// prefs(name TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL). The whole table
// is read at opening and the run reads its own copy, so what was written
// reads back as written whatever the disk does. Each write outside a group is
// its own transaction, each group one transaction, committed and synced
// before the call returns; the rollback journal makes a write killed halfway
// leave the old values.
//
// The first write the disk refuses (read-only file or folder, full disk,
// another copy of the game holding the file) ends writing to the disk for the
// run: the file keeps the last whole write, `persistence()` says why, and the
// run goes on in memory.
class SqliteStore final : public KeyValueStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";

  // Opens the store in the directory, creating the file when missing. A file
  // that is not a usable store is moved aside to
  // prefs.sqlite3.corrupt-<UTC time> and an empty store started in its place.
  // When no file can be used at all (no permission, locked by another game)
  // the store lives in memory for this run, leaving the file as it is; a
  // read-only file is read and left as it is. Every fallback is written to
  // the debug log.
  [[nodiscard]] static SqliteStore Open(const std::filesystem::path& dataDirectory);

  // For inspection: the file as it is, never created, changed or recovered.
  // nullopt, with a one-line reason in `error`, when there is no readable store.
  [[nodiscard]] static std::optional<SqliteStore> OpenReadOnly(
      const std::filesystem::path& dataDirectory, std::string& error);

  SqliteStore(SqliteStore&&) noexcept;
  SqliteStore& operator=(SqliteStore&&) noexcept;
  ~SqliteStore() override;

  [[nodiscard]] std::optional<std::string> Get(std::string_view name) const override;
  // Refused, with a log line, on a store opened for inspection.
  void Set(std::string_view name, std::string_view value) override;
  void Delete(std::string_view name) override;
  void DeleteAll() override;
  [[nodiscard]] std::vector<std::string> Names() const override;

  void BeginGroup() override;
  void EndGroup() override;

  [[nodiscard]] Persistence persistence() const override;
  [[nodiscard]] std::string damagedSaveCopy() const override;
  void StopPersisting(std::string_view reason) override;

 private:
  struct State;

  explicit SqliteStore(std::unique_ptr<State> state) noexcept;

  std::unique_ptr<State> state_;
};

}  // namespace briskal
