#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace briskal {

struct AppOptions {
  std::optional<std::filesystem::path> dataDir;  // else SDL's per-user folder
  std::filesystem::path assetsDir;
  bool headless = false;
  std::optional<int> frames;                        // stop after this many frames
  std::optional<std::filesystem::path> screenshot;  // of the last frame
};

struct ParsedOptions {
  std::optional<AppOptions> options;  // nullopt: print `message` and stop
  std::string message;
  bool failed = false;  // a usage error rather than --help
};

[[nodiscard]] ParsedOptions ParseOptions(const std::vector<std::string>& arguments,
                                         std::filesystem::path defaultAssets);

[[nodiscard]] std::string Usage();

}  // namespace briskal
