#include "app/options.h"

#include <charconv>

#include "briskal/version.h"

namespace briskal {
namespace {

// Leaves options empty, which is what makes main print the message and stop, and sets failed,
// which sends it to stderr with exit code 2.
ParsedOptions Fail(std::string message) {
  return {std::nullopt, message + "\n" + Usage(), true};
}

}  // namespace

std::string Usage() {
  return "usage: briskal-slots [--data-dir DIR] [--assets DIR] [--headless] [--frames N] "
         "[--screenshot FILE.png] [--ads house|none|failing]\n"
         "                     [--cross-url URL] [--cache-dir DIR] [--seed N] [--reduced-motion]\n"
         "                     [--verbose] [--version]\n"
         "  --data-dir DIR     keep the saved game in DIR\n"
         "  --assets DIR       read pictures from DIR/images\n"
         "  --headless         run without a window (needs --frames)\n"
         "  --frames N         stop after N frames\n"
         "  --screenshot FILE  save the last frame as PNG (needs --frames)\n"
         "  --cross-url URL    ask this cross-promotion server for a banner\n"
         "  --cache-dir DIR    keep downloaded banner pictures and rasterised art in DIR\n"
         "  --ads KIND         house: the game's own ads (default); none: no ad network,\n"
         "                     nothing ever loads; failing: every ad load and show fails\n"
         "  --seed N           draw every spin from this seed, so a run can be replayed\n"
         "  --reduced-motion   still highlights in place of the flashes, pulses and pops\n"
         "  --verbose          write the debug log to standard error\n"
         "  --version          print the game's version\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& arguments, GameData data) {
  AppOptions options;
  options.assetsDir = std::move(data.assets);
  options.soundsDir = std::move(data.sounds);
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& flag = arguments[i];
    if (flag == "--help" || flag == "-h") return {std::nullopt, Usage(), false};
    if (flag == "--version") return {std::nullopt, VersionLine("briskal-slots"), false};
    if (flag == "--headless") {
      options.headless = true;
      continue;
    }
    if (flag == "--reduced-motion") {
      options.reducedMotion = true;
      continue;
    }
    if (flag == "--verbose") {
      options.verbose = true;
      continue;
    }
    if (flag != "--data-dir" && flag != "--assets" && flag != "--frames" &&
        flag != "--screenshot" && flag != "--cross-url" && flag != "--cache-dir" &&
        flag != "--ads" && flag != "--seed")
      return Fail("unknown option " + flag);
    if (i + 1 >= arguments.size() || arguments[i + 1].empty()) return Fail(flag + " needs a value");
    const std::string& value = arguments[++i];
    if (flag == "--data-dir") {
      options.dataDir = value;
    } else if (flag == "--assets") {
      options.assetsDir = value;
    } else if (flag == "--screenshot") {
      options.screenshot = value;
    } else if (flag == "--cross-url") {
      options.crossUrl = value;
    } else if (flag == "--cache-dir") {
      options.cacheDir = value;
    } else if (flag == "--ads") {
      if (value == "house") {
        options.ads = AdsChoice::kHouse;
      } else if (value == "none") {
        options.ads = AdsChoice::kNone;
      } else if (value == "failing") {
        options.ads = AdsChoice::kFailing;
      } else {
        return Fail("--ads takes house, none or failing, not " + value);
      }
    } else if (flag == "--seed") {
      std::uint64_t seed = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seed);
      if (error != std::errc{} || end != value.data() + value.size())
        return Fail("--seed needs a whole number, not " + value);
      options.seed = seed;
    } else {
      int frames = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), frames);
      if (error != std::errc{} || end != value.data() + value.size() || frames < 1)
        return Fail("--frames needs a whole number of at least 1, not " + value);
      options.frames = frames;
    }
  }
  if (options.headless && !options.frames) return Fail("--headless needs --frames N");
  if (options.screenshot && !options.frames) return Fail("--screenshot needs --frames N");
  return {std::move(options), "", false};
}

}  // namespace briskal
