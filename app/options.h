#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop_resources.h"

namespace briskal {

// Which advertising the desktop runs: the house's own (the default), no
// network at all (nothing ever loads), or networks whose loads and shows fail.
enum class AdsChoice { kHouse, kNone, kFailing };

struct AppOptions {
  std::optional<std::filesystem::path> dataDir;  // else SDL's per-user folder
  std::filesystem::path assetsDir;
  std::filesystem::path soundsDir;
  bool headless = false;
  std::optional<int> frames;                        // stop after this many frames
  std::optional<std::filesystem::path> screenshot;  // of the last frame
  // The cross-promotion banner: the server for this run, where its pictures are kept.
  std::optional<std::string> crossUrl;
  std::optional<std::filesystem::path> cacheDir;  // else the XDG cache folder
  AdsChoice ads = AdsChoice::kHouse;
  // The shared generator's seed, for a run that plays out the same every time;
  // else one from the system.
  std::optional<std::uint64_t> seed;
  // Still highlights in place of the cover flash, the pulses and the banner's pop.
  bool reducedMotion = false;
  bool verbose = false;  // the debug log on standard error
};

struct ParsedOptions {
  std::optional<AppOptions> options;  // nullopt: print `message` and stop
  std::string message;
  bool failed = false;  // a usage error rather than --help
};

// `data`: where the pictures and sounds are unless an option says otherwise.
[[nodiscard]] ParsedOptions ParseOptions(const std::vector<std::string>& arguments, GameData data);

[[nodiscard]] std::string Usage();

}  // namespace briskal
