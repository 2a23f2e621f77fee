#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace briskal {

// Whole files in one folder, by plain name: a name is never a path, so
// nothing is read or written anywhere else, and a write replaces the file at
// once (never a half-written one), even where a link stood in its place.
class CacheDirectory {
 public:
  explicit CacheDirectory(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // Letters, digits, ".", "-" and "_" only, at most 255 of them; neither
  // empty nor "." nor "..".
  [[nodiscard]] static bool IsPlainName(std::string_view name) noexcept;

  [[nodiscard]] const std::filesystem::path& folder() const noexcept { return folder_; }
  [[nodiscard]] bool Exists(std::string_view name) const;
  // nullopt when it cannot be read or is larger than maxBytes.
  [[nodiscard]] std::optional<std::string> Read(std::string_view name, std::size_t maxBytes) const;
  // Makes the folder when it is missing. False when the file could not be written.
  bool Write(std::string_view name, std::string_view bytes) const;
  void Remove(std::string_view name) const;

 private:
  std::filesystem::path folder_;
};

// The banner pictures' own folder inside the cache folder: the game caches
// and removes banner pictures there alone, so no name a server gives can
// reach anything else kept in the cache folder, or beside it.
[[nodiscard]] std::filesystem::path BannerFolder(const std::filesystem::path& cache);

// Whether `folder` is `container` or lies somewhere inside it, once both are
// made absolute and their links followed as far as they exist.
[[nodiscard]] bool LiesWithin(const std::filesystem::path& folder,
                              const std::filesystem::path& container);

}  // namespace briskal
