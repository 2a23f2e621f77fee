#include "tests/support/window_session.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <sstream>
#include <utility>

namespace briskal::testing {
namespace {

using namespace std::chrono_literals;

// How often a wait looks at the window: each look copies every pixel out of
// the X server, which a busy machine feels.
constexpr auto kLookInterval = 200ms;
// Two looks whose pixels differ by less than this, per channel on average,
// show the same thing.
constexpr double kStill = 0.5;

// Whether the picture shows anything but the black of a window nobody has
// drawn in: a sparse grid of its pixels is enough, as a frame comes whole.
bool Drawn(const WindowPicture& picture) {
  // The threshold is on the sum of the three channels, so a pixel of (8, 8, 8), which sums to 24,
  // still counts as black.
  for (int y = 0; y < picture.height(); y += 16)
    for (int x = 0; x < picture.width(); x += 16)
      if (picture.Pixel(x, y).brightness() > 24) return true;
  return false;
}

}  // namespace

std::filesystem::path ScreenshotPath(std::string_view name, const std::filesystem::path& fallback) {
  // A variable that is set but empty counts as unset, and the fallback is used.
  const char* folder = std::getenv("BRISKAL_SCREENSHOTS");
  std::filesystem::path directory = folder && *folder ? folder : fallback;
  std::error_code ignored;
  // A failure to create the folder isn't reported here; the path is returned either way.
  std::filesystem::create_directories(directory, ignored);
  return directory / name;
}

XvfbDisplay::XvfbDisplay(const std::string& screen) {
  // Leaving early keeps name_ empty, which GameWindow::Open later answers with false.
  if (!Installed("Xvfb") || !Installed("xdotool")) return;
  // Xvfb picks a free display and names it on descriptor 3.
  std::array<int, 2> displayPipe{};
  if (pipe2(displayPipe.data(), O_CLOEXEC) != 0) return;
  server_.emplace(std::vector<std::string>{"/usr/bin/env", "Xvfb", "-displayfd", "3", "-screen",
                                           "0", screen, "-nolisten", "tcp"},
                  std::vector<std::string>{}, displayPipe[1]);
  // The parent's copy of the write end must go before reading. While it stayed open, a server that
  // died without naming a display would leave the read below waiting for ever instead of seeing
  // the end of the pipe.
  close(displayPipe[1]);
  std::string number;
  char c = 0;
  while (server_->started() && read(displayPipe[0], &c, 1) == 1 && c != '\n') number += c;
  close(displayPipe[0]);
  // The server writes its number and a newline: "99\n" becomes ":99". If the pipe ends before any
  // digit, the name stays empty.
  if (!number.empty()) name_ = ":" + number;
}

// The home, configuration and cache variables all point into home_, so the user's own openbox
// settings play no part. The exec makes openbox take over the shell's process, so process_ stands
// for the window manager itself.
WindowManager::WindowManager(const XvfbDisplay& display) {
  if (!display.ready() || !Installed("openbox") || !Installed("xprop")) return;
  process_.emplace(
      // Its notes about menus a bare machine lacks are no concern of a test.
      std::vector<std::string>{"/bin/sh", "-c", "exec openbox --sm-disable 2>/dev/null"},
      std::vector<std::string>{"DISPLAY=" + display.name(), "HOME=" + home_.path().string(),
                               "XDG_CONFIG_HOME=" + home_.path().string(),
                               "XDG_CACHE_HOME=" + home_.path().string()});
  if (!process_->started()) return;
  // A window manager names itself on the root window once it is in charge.
  ready_ = WaitFor(
               [&]() -> std::optional<bool> {
                 // xprop prints "window id" only when the property is set; before that it reports
                 // the property as not found, and the wait goes on.
                 const auto check = CommandOutput("DISPLAY=" + display.name() +
                                                  " xprop -root _NET_SUPPORTING_WM_CHECK");
                 if (check && check->find("window id") != std::string::npos) return true;
                 return std::nullopt;
               },
               kPatience)
               .has_value();
}

GameWindow::GameWindow(const XvfbDisplay& display, const std::filesystem::path& dataDirectory,
                       std::vector<std::string> extraArguments,
                       std::vector<std::string> extraEnvironment)
    : display_(display.name()),
      dataDirectory_(dataDirectory),
      process_(
          [&] {
            // Extra arguments follow the data directory, in the order given.
            std::vector<std::string> argv{BRISKAL_SLOTS_BINARY, "--data-dir",
                                          dataDirectory.string()};
            argv.insert(argv.end(), extraArguments.begin(), extraArguments.end());
            return argv;
          }(),
          [&] {
            // cache_ is read while process_ is being initialised, so it must be declared before
            // process_ in the class. The environment vector is a by-value parameter, so adding to
            // it leaves the caller's copy alone.
            extraEnvironment.push_back("DISPLAY=" + display.name());
            extraEnvironment.push_back("XDG_CACHE_HOME=" + cache_.path().string());
            // SDL's dummy driver lets the game run on a machine without a sound device.
            extraEnvironment.emplace_back("SDL_AUDIODRIVER=dummy");
            return extraEnvironment;
          }()) {}

// Waits for three things in turn: a window of this process with exactly this title, a readable
// saved open count, and a picture that isn't black. Each wait gets the full patience, so the whole
// call may take about three times as long.
bool GameWindow::Open(std::chrono::milliseconds patience) {
  if (!process_.started() || display_.empty()) return false;
  const auto window = WaitFor(
      [&] {
        return CommandOutput("DISPLAY=" + display_ + " xdotool search --pid " +
                             std::to_string(process_.pid()) + " --name '^Briskal Slots$'");
      },
      patience);
  if (!window) return false;
  // xdotool prints one id per line; the first is kept. With a single line and no newline, find
  // gives npos and substr keeps it all.
  windowId_ = window->substr(0, window->find('\n'));
  return WaitFor([&] { return Saved("OpenCount1.2"); }, patience).has_value() &&
         WaitUntilShows(Drawn, patience).has_value();
}

// Every "%w" in the arguments becomes the window id, so "getwindowgeometry --shell %w" can be
// written before the id is known. The result is a shell command line: callers must quote any free
// text, as Key does.
std::optional<std::string> GameWindow::Xdotool(const std::string& arguments) {
  std::string expanded = arguments;
  for (auto at = expanded.find("%w"); at != std::string::npos; at = expanded.find("%w", at))
    expanded.replace(at, 2, windowId_);
  return CommandOutput("DISPLAY=" + display_ + " xdotool " + expanded);
}

std::optional<std::map<std::string, int, std::less<>>> GameWindow::Geometry() {
  const auto geometry = Xdotool("getwindowgeometry --shell %w");
  if (!geometry) return std::nullopt;
  // Lines of NAME=number.
  std::map<std::string, int, std::less<>> fields;
  std::istringstream lines(*geometry);
  for (std::string line; std::getline(lines, line);) {
    const auto equals = line.find('=');
    if (equals != std::string::npos)
      fields[line.substr(0, equals)] = std::atoi(line.c_str() + equals + 1);
  }
  return fields;
}

std::optional<std::pair<int, int>> GameWindow::Size() {
  const auto fields = Geometry();
  if (!fields || !fields->contains("WIDTH") || !fields->contains("HEIGHT")) return std::nullopt;
  const int width = fields->at("WIDTH"), height = fields->at("HEIGHT");
  if (width <= 0 || height <= 0) return std::nullopt;
  return std::pair{width, height};
}

std::optional<std::pair<int, int>> GameWindow::Position() {
  const auto fields = Geometry();
  if (!fields || !fields->contains("X") || !fields->contains("Y")) return std::nullopt;
  return std::pair{fields->at("X"), fields->at("Y")};
}

std::optional<std::pair<int, int>> GameWindow::WaitForSize(std::pair<int, int> expected,
                                                           std::chrono::milliseconds patience) {
  // Kept outside the polling so that, when patience runs out, the caller gets the last size seen
  // rather than nothing.
  std::optional<std::pair<int, int>> last;
  WaitFor(
      [&]() -> std::optional<bool> {
        last = Size();
        if (last == expected) return true;
        return std::nullopt;
      },
      patience);
  return last;
}

std::optional<std::pair<int, int>> GameWindow::WindowPixel(Vec2 canvasPoint) {
  const auto size = Size();
  if (!size) return std::nullopt;
  return WindowPoint(canvasPoint, size->first, size->second);
}

// The size is asked for on each click, so a point still lands correctly after the window has been
// resized. Moving and pressing share one xdotool call.
bool GameWindow::Click(Vec2 canvasPoint) {
  const auto pixel = WindowPixel(canvasPoint);
  return pixel && Xdotool("mousemove --window %w " + std::to_string(pixel->first) + " " +
                          std::to_string(pixel->second) + " click 1")
                      .has_value();
}

bool GameWindow::Key(std::string_view keyName) {
  return Xdotool("key --window %w " + ShellQuoted(keyName)).has_value();
}

std::optional<WindowPicture> GameWindow::Look() const {
  const auto dump = CommandBytes("xwd -silent -display " + display_ + " -id " + windowId_);
  if (!dump) return std::nullopt;
  return WindowPicture::FromXwd(*dump);
}

bool GameWindow::Screenshot(const std::filesystem::path& png) const {
  const auto picture = Look();
  return picture && picture->Save(png);
}

std::optional<WindowPicture> GameWindow::WaitUntilShows(
    const std::function<bool(const WindowPicture&)>& shows,
    std::chrono::milliseconds patience) const {
  return WaitFor(
      [&]() -> std::optional<WindowPicture> {
        auto picture = Look();
        // Returns the very picture that passed, so later measurements are of the same frame and
        // not of a newer one.
        if (picture && shows(*picture)) return picture;
        return std::nullopt;
      },
      patience, kLookInterval);
}

std::optional<WindowPicture> GameWindow::WaitUntilStill(Vec2 centre, Vec2 size,
                                                        std::chrono::milliseconds patience) const {
  std::optional<WindowPicture> previous;
  return WaitUntilShows(
      [&](const WindowPicture& picture) {
        // The first look has nothing to compare with, so at least two are needed. Each is compared
        // with the one just before it: if 1% of the area's pixels change by 100 in each channel,
        // the mean is 1.0 and the wait goes on. A resize between looks gives 255, which also
        // counts as movement.
        const bool still = previous && picture.Difference(*previous, centre, size) < kStill;
        previous = picture;
        return still;
      },
      patience);
}

std::optional<std::string> GameWindow::Notifications() const {
  return CommandOutput(std::string(BRISKAL_PREFS_BINARY) + " --data-dir " +
                       ShellQuoted(dataDirectory_.string()) + " notifications");
}

// The tool is a process of its own, so it sees only what the game has already written to the data
// directory, not values still in its memory.
std::optional<std::string> GameWindow::Saved(std::string_view key) const {
  return CommandOutput(std::string(BRISKAL_PREFS_BINARY) + " --data-dir " +
                       ShellQuoted(dataDirectory_.string()) + " get " + ShellQuoted(key));
}

std::optional<std::string> GameWindow::WaitForSaved(std::string_view key, std::string_view expected,
                                                    std::chrono::milliseconds patience) {
  std::optional<std::string> last;
  WaitFor(
      [&]() -> std::optional<bool> {
        last = Saved(key);
        // An empty optional never equals the expected text, so a key that can't be read keeps the
        // wait going. On timeout the last value read is returned.
        if (last == expected) return true;
        return std::nullopt;
      },
      patience);
  return last;
}

std::optional<int> GameWindow::Quit(std::chrono::milliseconds patience) {
  return process_.Terminate(patience);
}

std::optional<int> GameWindow::Ended(std::chrono::milliseconds patience) {
  return process_.Ended(patience);
}

}  // namespace briskal::testing
