#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace briskal::testing {

// The whole file as bytes; empty when it cannot be read.
[[nodiscard]] inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the file with exactly these bytes, making its folder if need be.
inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Name -> contents of every file in the directory: what "changed nothing" means.
[[nodiscard]] inline std::map<std::string, std::string> Snapshot(
    const std::filesystem::path& directory) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    files[entry.path().filename().string()] = ReadFile(entry.path());
  return files;
}

}  // namespace briskal::testing
