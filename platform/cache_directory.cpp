#include "platform/cache_directory.h"

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <system_error>

namespace briskal {
namespace {

[[nodiscard]] bool IsNameCharacter(char c) noexcept {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-' || c == '_';
}

// Writes everything, or reports that it could not.
[[nodiscard]] bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

bool CacheDirectory::IsPlainName(std::string_view name) noexcept {
  // Past the longest file name a file system takes, no file could be written.
  constexpr std::size_t kMaxNameBytes = 255;
  if (name.empty() || name.size() > kMaxNameBytes || name == "." || name == "..") return false;
  for (const char c : name)
    if (!IsNameCharacter(c)) return false;
  return true;
}

bool CacheDirectory::Exists(std::string_view name) const {
  std::error_code error;
  return IsPlainName(name) && std::filesystem::is_regular_file(folder_ / name, error);
}

std::optional<std::string> CacheDirectory::Read(std::string_view name, std::size_t maxBytes) const {
  if (!IsPlainName(name)) return std::nullopt;
  std::error_code error;
  const auto size = std::filesystem::file_size(folder_ / name, error);
  if (error || size > maxBytes) return std::nullopt;
  std::ifstream in(folder_ / name, std::ios::binary);
  std::string bytes(size, '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
  return bytes;
}

bool CacheDirectory::Write(std::string_view name, std::string_view bytes) const {
  if (!IsPlainName(name)) return false;
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  // A fresh file of its own (mkstemp never opens one that exists), renamed
  // over the name: the rename replaces a link there rather than following it.
  std::string temporary = (folder_ / (".part-XXXXXX")).string();
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return false;
  const bool written = WriteAll(fd, bytes);
  const bool closed = close(fd) == 0;
  if (written && closed && rename(temporary.c_str(), (folder_ / name).c_str()) == 0) return true;
  unlink(temporary.c_str());
  return false;
}

std::filesystem::path BannerFolder(const std::filesystem::path& cache) {
  return cache / "banners";
}

bool LiesWithin(const std::filesystem::path& folder, const std::filesystem::path& container) {
  std::error_code error;
  const auto inner =
      std::filesystem::weakly_canonical(std::filesystem::absolute(folder, error), error);
  if (error) return false;
  const auto outer =
      std::filesystem::weakly_canonical(std::filesystem::absolute(container, error), error);
  if (error) return false;
  // Compared part by part: "/a/bc" does not lie within "/a/b". A trailing
  // separator leaves an empty last part, which matches anything.
  auto in = inner.begin();
  for (auto out = outer.begin(); out != outer.end(); ++out, ++in) {
    if (out->empty() && std::next(out) == outer.end()) return true;
    if (in == inner.end() || *in != *out) return false;
  }
  return true;
}

void CacheDirectory::Remove(std::string_view name) const {
  if (!IsPlainName(name)) return;
  std::error_code ignored;
  std::filesystem::remove(folder_ / name, ignored);
}

}  // namespace briskal
