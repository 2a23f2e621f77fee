#pragma once

// One game per data folder. Two games on one folder would each keep their
// own copy of the saved state and write over each other's, so the game
// holds a lock on the folder while it runs: an flock on a file in it, which
// the kernel lets go of however the process ends, so a crashed game never
// leaves the folder locked. A later start finds the lock held and calls the
// running game to the front instead, over a UNIX socket in the same folder
// that only the lock's holder listens on. The tools that only read take no
// lock and read beside a running game.

#include <filesystem>
#include <optional>

namespace briskal {

inline constexpr const char* kDataFolderLockFile = "briskal-slots.lock";
inline constexpr const char* kFrontCallSocket = "briskal-slots.socket";

class DataFolderLock {
 public:
  enum class State {
    kHeld,       // this game is the folder's one game
    kBusy,       // another game holds it
    kUnlockable  // no folder, or no lock file could be opened in it: a folder
                 // the game cannot write in, where it saves nothing to lose either
  };

  explicit DataFolderLock(const std::optional<std::filesystem::path>& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  [[nodiscard]] State state() const noexcept { return state_; }
  // Whether a later start on the folder has called since the last look;
  // never waits.
  [[nodiscard]] bool TakeFrontCalls() noexcept;

 private:
  std::filesystem::path socketPath_;
  State state_ = State::kUnlockable;
  int lockFile_ = -1;
  int listener_ = -1;
};

// Calls the game that holds `folder`'s lock to the front; false when none
// answers (it is still starting, or the folder's path is too long for a socket).
bool CallToFront(const std::filesystem::path& folder);

}  // namespace briskal
