/*
 * Carries the window's size, place and full-screen state through a text file and back onto the
 * displays. Loading parses the file strictly, so one bad line yields the defaults as a whole;
 * saving writes the same names the parser accepts. Default settings have zero size, which the
 * fitting step replaces with the fallback size, so loaded settings need fitting before they size a
 * window.
 */
#include "app/window_settings.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "platform/cache_directory.h"

namespace briskal {
namespace {

// A settings file is a few lines; anything larger is not one.
constexpr std::size_t kMaxFileBytes = 4096;
constexpr int kMaxSide = 16384;
constexpr int kMaxOffset = 65535;

// from_chars stops at the first character that is no digit, so the end check turns down "800px";
// it also takes no leading plus or space, and a value too large for int comes back as an error.
std::optional<int> WholeNumber(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high)
    return std::nullopt;
  return value;
}

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

std::optional<WindowSettings> ParseWindowSettings(std::string_view text) {
  std::map<std::string, std::string, std::less<>> values;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = Trimmed(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (line.empty() || line.front() == '#') continue;
    const auto space = line.find_first_of(" \t");
    if (space == std::string_view::npos) return std::nullopt;
    const std::string_view name = line.substr(0, space);
    // emplace leaves an existing name alone and reports false, which is how a repeated name is
    // caught.
    if (!values.emplace(std::string(name), std::string(Trimmed(line.substr(space)))).second)
      return std::nullopt;
  }
  const auto number = [&](std::string_view name, int low, int high) -> std::optional<int> {
    const auto found = values.find(name);
    return found == values.end() ? std::nullopt : WholeNumber(found->second, low, high);
  };
  WindowSettings settings;
  const auto width = number("width", 1, kMaxSide);
  const auto height = number("height", 1, kMaxSide);
  const auto fullScreen = number("fullscreen", 0, 1);
  if (!width || !height || !fullScreen) return std::nullopt;
  settings.width = *width;
  settings.height = *height;
  settings.fullScreen = *fullScreen == 1;
  // Counts the names accounted for, so an unknown one shows up as a surplus: width, height,
  // fullscreen and "depth" make four entries against three.
  std::size_t known = 3;
  // One of the pair is enough to demand the other: a lone x fails on the missing y.
  if (values.contains("x") || values.contains("y")) {
    settings.x = number("x", -kMaxOffset, kMaxOffset);
    settings.y = number("y", -kMaxOffset, kMaxOffset);
    if (!settings.x || !settings.y) return std::nullopt;
    known += 2;
  }
  if (values.size() != known) return std::nullopt;
  return settings;
}

std::string FormatWindowSettings(const WindowSettings& settings) {
  std::string text = "# The briskal-slots window as it was left.\n";
  text += "width " + std::to_string(settings.width) + "\n";
  text += "height " + std::to_string(settings.height) + "\n";
  if (settings.x && settings.y) {
    text += "x " + std::to_string(*settings.x) + "\n";
    text += "y " + std::to_string(*settings.y) + "\n";
  }
  text += std::string("fullscreen ") + (settings.fullScreen ? "1" : "0") + "\n";
  return text;
}

WindowSettings LoadWindowSettings(const std::optional<std::filesystem::path>& dataDirectory) {
  if (!dataDirectory) return {};
  const auto text = CacheDirectory(*dataDirectory).Read(kWindowSettingsFile, kMaxFileBytes);
  if (!text) return {};
  return ParseWindowSettings(*text).value_or(WindowSettings{});
}

bool SaveWindowSettings(const std::optional<std::filesystem::path>& dataDirectory,
                        const WindowSettings& settings) {
  return dataDirectory &&
         CacheDirectory(*dataDirectory).Write(kWindowSettingsFile, FormatWindowSettings(settings));
}

WindowSettings FitToDisplays(WindowSettings saved, const std::vector<DisplayArea>& displays,
                             int fallbackWidth, int fallbackHeight) {
  if (saved.width <= 0 || saved.height <= 0) {
    saved.width = fallbackWidth;
    saved.height = fallbackHeight;
    saved.x.reset();
    saved.y.reset();
  }
  const auto holds = [](const DisplayArea& d, int x, int y) {
    return x >= d.x && x < d.x + d.width && y >= d.y && y < d.y + d.height;
  };
  const DisplayArea* home = displays.empty() ? nullptr : &displays.front();
  if (saved.x && saved.y) {
    const auto on = std::ranges::find_if(displays, [&](const DisplayArea& d) {
      // The middle decides the display: a window 800 wide at x 1300 has its middle at 1700, on a
      // display spanning 0 to 1920, though its right edge is at 2100.
      return holds(d, *saved.x + saved.width / 2, *saved.y + saved.height / 2);
    });
    if (on == displays.end()) {
      saved.x.reset();
      saved.y.reset();
    } else {
      home = &*on;
    }
  }
  if (home && home->width > 0 && home->height > 0) {
    saved.width = std::min(saved.width, home->width);
    saved.height = std::min(saved.height, home->height);
    if (saved.x && saved.y) {
      // The size was cut to the display first, so the upper bound can't fall below the lower,
      // which clamp requires. The 800 wide window at 1300 moves to 1920 - 800 = 1120.
      saved.x = std::clamp(*saved.x, home->x, home->x + home->width - saved.width);
      saved.y = std::clamp(*saved.y, home->y, home->y + home->height - saved.height);
    }
  }
  return saved;
}

}  // namespace briskal
