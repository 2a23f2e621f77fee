#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/key_value_store.h"

namespace briskal {

namespace detail {
struct SqliteConnection;
}  // namespace detail

// The desktop key-value store: one SQLite file in the data directory, table
// prefs(name TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL). Each write is its
// own transaction, committed and synced before the call returns; the rollback
// journal makes a write killed halfway leave the old value.
class SqliteStore final : public KeyValueStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";

  // Opens the store in the directory, creating the file when missing. A file
  // that is not a usable store is moved aside to
  // prefs.sqlite3.corrupt-<UTC time> and an empty store started in its place.
  // When no file can be used at all (no permission, locked by another game)
  // the store lives in memory for this run, leaving the file as it is. Every
  // fallback is written to the debug log.
  [[nodiscard]] static SqliteStore Open(const std::filesystem::path& dataDirectory);

  // For inspection: never creates, changes or recovers a file. nullopt, with
  // a one-line reason in `error`, when there is no readable store.
  [[nodiscard]] static std::optional<SqliteStore> OpenReadOnly(
      const std::filesystem::path& dataDirectory, std::string& error);

  SqliteStore(SqliteStore&&) noexcept;
  SqliteStore& operator=(SqliteStore&&) noexcept;
  ~SqliteStore() override;

  [[nodiscard]] std::optional<std::string> Get(std::string_view name) const override;
  // Refused, with a log line, on a read-only store.
  void Set(std::string_view name, std::string_view value) override;
  void Delete(std::string_view name) override;
  void DeleteAll() override;
  [[nodiscard]] std::vector<std::string> Names() const override;

  // False for the in-memory fallback: nothing written survives the run.
  [[nodiscard]] bool persistent() const noexcept;

 private:
  explicit SqliteStore(std::unique_ptr<detail::SqliteConnection> connection) noexcept;

  std::unique_ptr<detail::SqliteConnection> connection_;
};

}  // namespace briskal
