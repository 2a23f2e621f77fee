#pragma once

// Where the game's window was left: its size and place while it was not full
// screen, and whether it was full screen. Kept between runs in a small text
// file of the data directory, apart from the protected store: nothing in it
// needs protecting, and a damaged file only costs the default window.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace briskal {

struct WindowSettings {
  int width = 0;  // in window points; 0 or less: the default size
  int height = 0;
  std::optional<int> x;  // both or neither; none: centred
  std::optional<int> y;
  bool fullScreen = false;
  friend bool operator==(const WindowSettings&, const WindowSettings&) = default;
};

inline constexpr std::string_view kWindowSettingsFile = "window.txt";

// The file's text, one "name value" line each: width, height, x and y (both
// or neither), fullscreen 0 or 1; "#" starts a comment line. nullopt for
// anything else: a missing or unknown name, a repeated one, a value that is
// not a whole number in range.
[[nodiscard]] std::optional<WindowSettings> ParseWindowSettings(std::string_view text);
[[nodiscard]] std::string FormatWindowSettings(const WindowSettings& settings);

// The settings in the data directory; the defaults when there are none, or
// the file is damaged, or there is no data directory.
[[nodiscard]] WindowSettings LoadWindowSettings(
    const std::optional<std::filesystem::path>& dataDirectory);
// Replaces the file whole; false when it could not be written.
bool SaveWindowSettings(const std::optional<std::filesystem::path>& dataDirectory,
                        const WindowSettings& settings);

// A display's usable area, in the same points as the window.
struct DisplayArea {
  int x = 0, y = 0, width = 0, height = 0;
};

// The saved window as it fits the displays there are now: at most as large
// as the display it lands on and within it, and centred when its middle would
// lie on none (a display unplugged since). `fallback` is the size of a first start.
[[nodiscard]] WindowSettings FitToDisplays(WindowSettings saved,
                                           const std::vector<DisplayArea>& displays,
                                           int fallbackWidth, int fallbackHeight);

}  // namespace briskal
