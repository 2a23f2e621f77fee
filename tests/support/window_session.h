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
//   const auto panel = game.WaitUntilShows([](const WindowPicture& p) { ... });
//   ASSERT_TRUE(panel) << "the panel never opened";
//   panel->Save(ScreenshotPath("panel.png", data.path()));
//
// The game runs on its own time, slower on a busy machine: a test waits for
// what a player would see, or for what the game saved, never for a fixed
// while. With a WindowManager on the display, game.Xdotool("windowminimize
// %w") minimises the window as a player does.

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_directory.h"
#include "tests/support/window_picture.h"

namespace briskal::testing {

// How long a test waits for the game to show or save something before it
// calls it missing: ample on a loaded machine, and only spent on a failure.
inline constexpr std::chrono::milliseconds kPatience = std::chrono::seconds(30);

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

  // Waits for the window, for the start hook to have run (the launch count
  // is saved) and for the first frame to be on the screen, so the game takes
  // clicks and shows its machine from then on.
  [[nodiscard]] bool Open(std::chrono::milliseconds patience = kPatience);

  // A real mouse click at the canvas point.
  bool Click(Vec2 canvasPoint);
  // A real key press and release, by X key name ("space", "Escape", "F11").
  bool Key(std::string_view keyName);
  // Runs xdotool with the arguments on the game's display ("windowminimize %w"
  // and the like: %w stands for the game's window).
  std::optional<std::string> Xdotool(const std::string& arguments);
  // The window's pixels as the X server shows them now; nullopt when there
  // are none to read (a minimised window).
  [[nodiscard]] std::optional<WindowPicture> Look() const;
  // The same, saved as PNG.
  bool Screenshot(const std::filesystem::path& png) const;
  // Looks at the window a few times a second until `shows` holds of what it
  // shows: that picture, or nullopt once `patience` has passed.
  std::optional<WindowPicture> WaitUntilShows(
      const std::function<bool(const WindowPicture&)>& shows,
      std::chrono::milliseconds patience = kPatience) const;
  // Looks until two looks in a row agree over a canvas rectangle: whatever
  // moved there has come to rest. The later look, or nullopt.
  std::optional<WindowPicture> WaitUntilStill(Vec2 centre, Vec2 size,
                                              std::chrono::milliseconds patience = kPatience) const;

  // The notification schedule as briskal-prefs lists it, one line per id;
  // nullopt when there is none to read.
  [[nodiscard]] std::optional<std::string> Notifications() const;
  // The verified saved text, read with briskal-prefs; nullopt when absent.
  [[nodiscard]] std::optional<std::string> Saved(std::string_view key) const;
  // Polls until the saved text equals `expected`; returns the last text read.
  std::optional<std::string> WaitForSaved(std::string_view key, std::string_view expected,
                                          std::chrono::milliseconds patience = kPatience);

  // The window's width and height in pixels, as the X server has them.
  [[nodiscard]] std::optional<std::pair<int, int>> Size();
  // Where the window's inside is on the screen, in pixels.
  [[nodiscard]] std::optional<std::pair<int, int>> Position();
  // Polls until the window has the size; returns the last size read.
  std::optional<std::pair<int, int>> WaitForSize(std::pair<int, int> expected,
                                                 std::chrono::milliseconds patience = kPatience);
  // Where a canvas point lies in the window, in window pixels.
  [[nodiscard]] std::optional<std::pair<int, int>> WindowPixel(Vec2 canvasPoint);
  [[nodiscard]] const std::string& windowId() const noexcept { return windowId_; }
  [[nodiscard]] pid_t pid() const noexcept { return process_.pid(); }
  // Ends the game as a closed window does; its exit status.
  std::optional<int> Quit(std::chrono::milliseconds patience = kPatience);
  // Waits for the game to end by itself; its exit status.
  std::optional<int> Ended(std::chrono::milliseconds patience = kPatience);

 private:
  // What xdotool tells of the window's geometry, by name (X, Y, WIDTH, HEIGHT).
  std::optional<std::map<std::string, int, std::less<>>> Geometry();

  std::string display_;
  std::filesystem::path dataDirectory_;
  TempDirectory cache_;  // the run's cache folder, so no test writes to the user's
  ChildProcess process_;
  std::string windowId_;
};

}  // namespace briskal::testing
