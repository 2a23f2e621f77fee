#pragma once

// For tests of a disk that refuses writes: while one of these lives, file
// permissions bind the calling thread even when it runs as root, because the
// capabilities that override them are lowered from its effective set (and
// raised again at the end). The test then removes the write bits it wants.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace briskal::testing {

class PermissionsEnforced {
 public:
  PermissionsEnforced() { lowered_ = Change(false); }
  ~PermissionsEnforced() {
    if (lowered_) Change(true);
  }
  PermissionsEnforced(const PermissionsEnforced&) = delete;
  PermissionsEnforced& operator=(const PermissionsEnforced&) = delete;

  // Whether the path can be written: a new file made in a folder, a file
  // opened for writing. False once the test has taken the write bits away,
  // unless the permissions do not bind after all.
  [[nodiscard]] static bool CanWrite(const std::filesystem::path& path) {
    if (!std::filesystem::is_directory(path))
      return std::ofstream(path, std::ios::binary | std::ios::app).good();
    const std::filesystem::path probe = path / ".write-probe";
    const bool created = std::ofstream(probe).good();
    if (created) std::filesystem::remove(probe);
    return created;
  }

 private:
  static constexpr unsigned kOverrides =
      (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

  // Capabilities belong to the thread; the raw system calls need no library.
  static bool Change(bool raise) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    if (raise) {
      data[0].effective |= kOverrides & data[0].permitted;
    } else {
      data[0].effective &= ~kOverrides;
    }
    return syscall(SYS_capset, &header, data) == 0;
  }

  bool lowered_ = false;
};

}  // namespace briskal::testing
