#pragma once

// The real briskal-slots in a real window: an X server of its own (Xvfb), the
// game started on it, real X events from xdotool, screenshots of the window
// as the X server holds it, and the saved state read back with briskal-prefs.
//
//   XvfbDisplay display;
//   GameWindow game(display, data.path());
//   ASSERT_TRUE(game.Open());
//   game.Click({220, -400});                      // "Spin", canvas units
//   EXPECT_EQ(game.WaitForSaved("SpinCount", "1"), "1");
//   game.Screenshot("spin.png");
//
// With a WindowManager on the display, game.Xdotool("windowminimize %w")
// minimises the window as a player does.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_directory.h"

namespace briskal::testing {

// Where a test saves a screenshot for people to look at: in the folder that
// BRISKAL_SCREENSHOTS names when it is set, else in `fallback`.
[[nodiscard]] std::filesystem::path ScreenshotPath(std::string_view name,
                                                   const std::filesystem::path& fallback);

// An X server on a display of its own, picked free by the server itself, so
// that several tests may run at once.
class XvfbDisplay {
 public:
  explicit XvfbDisplay(const std::string& screen = "1080x1920x24");
  // Xvfb and xdotool are there and the server named its display.
  [[nodiscard]] bool ready() const noexcept { return !name_.empty(); }
  [[nodiscard]] const std::string& name() const noexcept { return name_; }  // ":N"

 private:
  std::optional<ChildProcess> server_;
  std::string name_;
};

// A window manager on the display (openbox), so that a window can be
// minimised and restored as on a desktop: Xvfb alone has none, and a
// minimise asked of nobody does nothing.
class WindowManager {
 public:
  explicit WindowManager(const XvfbDisplay& display);
  // Openbox is there and has taken charge of the display.
  [[nodiscard]] bool ready() const noexcept { return ready_; }

 private:
  TempDirectory home_;  // openbox keeps a cache in its home
  std::optional<ChildProcess> process_;
  bool ready_ = false;
};

// The game in a window on the display. Canvas points are in the game's
// canvas units from the canvas centre, y up, as its layout is written.
class GameWindow {
 public:
  GameWindow(const XvfbDisplay& display, const std::filesystem::path& dataDirectory,
             std::vector<std::string> extraArguments = {},
             std::vector<std::string> extraEnvironment = {});

  // Waits for the window and for the start hook to have run (the launch
  // count is saved), so the game takes clicks from then on.
  [[nodiscard]] bool Open(std::chrono::milliseconds patience = std::chrono::seconds(20));

  // A real mouse click at the canvas point.
  bool Click(Vec2 canvasPoint);
  // A real key press and release, by X key name ("space", "Escape", "F11").
  bool Key(std::string_view keyName);
  // Runs xdotool with the arguments on the game's display ("windowminimize %w"
  // and the like: %w stands for the game's window).
  std::optional<std::string> Xdotool(const std::string& arguments);
  // The window's pixels as the X server shows them, saved as PNG.
  bool Screenshot(const std::filesystem::path& png);

  // The notification schedule as briskal-prefs lists it, one line per id;
  // nullopt when there is none to read.
  [[nodiscard]] std::optional<std::string> Notifications() const;
  // The verified saved text, read with briskal-prefs; nullopt when absent.
  [[nodiscard]] std::optional<std::string> Saved(std::string_view key) const;
  // Polls until the saved text equals `expected`; returns the last text read.
  std::optional<std::string> WaitForSaved(
      std::string_view key, std::string_view expected,
      std::chrono::milliseconds patience = std::chrono::seconds(15));

  // Where a canvas point lies in the window, in window pixels.
  [[nodiscard]] std::optional<std::pair<int, int>> WindowPixel(Vec2 canvasPoint);
  [[nodiscard]] const std::string& windowId() const noexcept { return windowId_; }
  [[nodiscard]] pid_t pid() const noexcept { return process_.pid(); }
  // Ends the game as a closed window does; its exit status.
  std::optional<int> Quit(std::chrono::milliseconds patience = std::chrono::seconds(10));

 private:
  std::string display_;
  std::filesystem::path dataDirectory_;
  TempDirectory cache_;  // the run's cache folder, so no test writes to the user's
  ChildProcess process_;
  std::string windowId_;
};

}  // namespace briskal::testing
