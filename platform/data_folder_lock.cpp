#include "platform/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/debug_log.h"

namespace briskal {
namespace {

// More calls than this in one look are not a player starting the game again.
constexpr int kCallsPerLook = 8;

// The socket's address; nullopt when the path does not fit in one.
std::optional<sockaddr_un> AddressOf(const std::filesystem::path& socket) {
  const std::string path = socket.string();
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return std::nullopt;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return address;
}

}  // namespace

DataFolderLock::DataFolderLock(const std::optional<std::filesystem::path>& folder) {
  if (!folder) return;
  socketPath_ = *folder / kFrontCallSocket;
  lockFile_ = open((*folder / kDataFolderLockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFile_ < 0) return;
  if (flock(lockFile_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) {
      state_ = State::kBusy;
    } else {
      DebugLog::Error("the data folder cannot be locked: " + std::string(std::strerror(errno)));
    }
    close(lockFile_);
    lockFile_ = -1;
    return;
  }
  state_ = State::kHeld;
  const auto address = AddressOf(socketPath_);
  if (!address) return;
  listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (listener_ < 0) return;
  // What a crashed game left there; only the lock's holder gets this far.
  unlink(socketPath_.c_str());
  if (bind(listener_, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
      listen(listener_, kCallsPerLook) != 0) {
    close(listener_);
    listener_ = -1;
  }
}

DataFolderLock::~DataFolderLock() {
  if (listener_ >= 0) {
    unlink(socketPath_.c_str());
    close(listener_);
  }
  // Closing the file lets go of the lock.
  if (lockFile_ >= 0) close(lockFile_);
}

bool DataFolderLock::TakeFrontCalls() noexcept {
  bool called = false;
  for (int i = 0; listener_ >= 0 && i < kCallsPerLook; ++i) {
    const int call = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (call < 0) break;
    // Only the player's own programs may call: the socket is in their folder,
    // but a folder's permissions are theirs to loosen.
    ucred peer{};
    socklen_t size = sizeof peer;
    if (getsockopt(call, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid())
      called = true;
    close(call);
  }
  return called;
}

bool CallToFront(const std::filesystem::path& folder) {
  const auto address = AddressOf(folder / kFrontCallSocket);
  if (!address) return false;
  const int call = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (call < 0) return false;
  const bool answered =
      connect(call, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0;
  close(call);
  return answered;
}

}  // namespace briskal
