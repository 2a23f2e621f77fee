#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/sqlite_database.h"

namespace briskal {

// services.sqlite3 of the data directory: what the desktop's stand-ins for a
// phone's services keep between runs. One connection, shared by the local
// game service (achievements, scores) and the notification schedule; each
// prepares its own statements on it.
//
// No statement on it waits for another process's lock: one that meets a lock
// fails at once, and its service keeps the work and tries again at its next
// chance (SavePending). Only the opening, before the first frame, and the
// last save at quitting wait, each for a moment.
class ServicesDatabase {
 public:
  static constexpr const char* kFileName = "services.sqlite3";
  static constexpr std::chrono::milliseconds kPatienceAtOpening{250};
  // Quitting waits this long in all for the file, then leaves what is unsaved.
  static constexpr std::chrono::milliseconds kPatienceAtQuit{400};

  // Opens or creates the file with all its tables; a damaged or foreign file
  // is moved aside, an unreachable one replaced by memory for the run.
  [[nodiscard]] static ServicesDatabase Open(const std::filesystem::path& dataDirectory);
  // A database of this run only, for headless runs and tests.
  [[nodiscard]] static ServicesDatabase InMemory();
  // A database of this run, in memory, starting as a copy of an Image(): for
  // a platform that keeps the bytes elsewhere. nullopt when they are not a
  // sound database of these tables.
  [[nodiscard]] static std::optional<ServicesDatabase> FromImage(
      std::span<const std::uint8_t> image);
  // For inspection: never creates or changes a file.
  [[nodiscard]] static std::optional<ServicesDatabase> OpenReadOnly(
      const std::filesystem::path& dataDirectory, std::string& error);

  // Null only when not even memory could be had.
  [[nodiscard]] sqlite3* handle() const noexcept { return connection_.database.get(); }
  [[nodiscard]] const sqlite::Connection& connection() const noexcept { return connection_; }
  [[nodiscard]] bool persistent() const noexcept { return connection_.persistent; }

  // The whole database in SQLite's file format; empty when it cannot be had.
  [[nodiscard]] std::vector<std::uint8_t> Image() const;
  // Rows written so far; the image has changed when this has.
  [[nodiscard]] std::int64_t changes() const noexcept;

 private:
  explicit ServicesDatabase(sqlite::Connection connection) noexcept
      : connection_(std::move(connection)) {}

  sqlite::Connection connection_;
};

}  // namespace briskal
