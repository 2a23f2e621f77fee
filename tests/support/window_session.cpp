#include "tests/support/window_session.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

namespace briskal::testing {
namespace {

using namespace std::chrono_literals;

// An X window dump: a header of big-endian 32-bit fields, the window's name,
// the colour table, then the pixels as the server holds them.
class XwdImage {
 public:
  explicit XwdImage(std::string bytes) : bytes_(std::move(bytes)) {}

  // A surface of the dump's pixels; null when the dump is not a 24- or
  // 32-bit true-colour one.
  [[nodiscard]] SDL_Surface* ToSurface() const {
    if (bytes_.size() < 100) return nullptr;
    const std::uint32_t headerSize = Field(0), version = Field(1), format = Field(2);
    const std::uint32_t width = Field(4), height = Field(5), byteOrder = Field(7);
    const std::uint32_t bitsPerPixel = Field(11), bytesPerLine = Field(12);
    const std::uint32_t masks[3] = {Field(14), Field(15), Field(16)};
    const std::uint32_t colours = Field(19);
    constexpr std::uint32_t kZPixmap = 2;
    if (version != 7 || format != kZPixmap || bitsPerPixel != 32 || width == 0 || height == 0 ||
        width > 16384 || height > 16384)
      return nullptr;
    const std::size_t start = headerSize + colours * 12ull;
    if (bytes_.size() < start + static_cast<std::size_t>(bytesPerLine) * height) return nullptr;

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(width), static_cast<int>(height), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    auto* out = static_cast<std::uint8_t*>(surface->pixels);
    for (std::uint32_t y = 0; y < height; ++y) {
      for (std::uint32_t x = 0; x < width; ++x) {
        const std::size_t at = start + static_cast<std::size_t>(y) * bytesPerLine + x * 4ull;
        const std::uint32_t pixel = Word(at, byteOrder == 0);
        std::uint8_t* rgba = out + static_cast<std::size_t>(y) * surface->pitch + x * 4ull;
        for (int c = 0; c < 3; ++c) rgba[c] = Channel(pixel, masks[c]);
        rgba[3] = 255;
      }
    }
    return surface;
  }

 private:
  [[nodiscard]] std::uint32_t Field(std::size_t index) const { return Word(index * 4, false); }
  [[nodiscard]] std::uint32_t Word(std::size_t at, bool littleEndian) const {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const auto byte = static_cast<std::uint8_t>(bytes_[at + static_cast<std::size_t>(i)]);
      value |= static_cast<std::uint32_t>(byte) << (littleEndian ? 8 * i : 8 * (3 - i));
    }
    return value;
  }
  [[nodiscard]] static std::uint8_t Channel(std::uint32_t pixel, std::uint32_t mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1u) == 0) ++shift;
    const std::uint32_t top = mask >> shift;
    return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255u / top);
  }

  std::string bytes_;
};

}  // namespace

std::filesystem::path ScreenshotPath(std::string_view name, const std::filesystem::path& fallback) {
  const char* folder = std::getenv("BRISKAL_SCREENSHOTS");
  std::filesystem::path directory = folder && *folder ? folder : fallback;
  std::error_code ignored;
  std::filesystem::create_directories(directory, ignored);
  return directory / name;
}

XvfbDisplay::XvfbDisplay(const std::string& screen) {
  if (!Installed("Xvfb") || !Installed("xdotool")) return;
  // Xvfb picks a free display and names it on descriptor 3.
  std::array<int, 2> displayPipe{};
  if (pipe2(displayPipe.data(), O_CLOEXEC) != 0) return;
  server_.emplace(std::vector<std::string>{"/usr/bin/env", "Xvfb", "-displayfd", "3", "-screen",
                                           "0", screen, "-nolisten", "tcp"},
                  std::vector<std::string>{}, displayPipe[1]);
  close(displayPipe[1]);
  std::string number;
  char c = 0;
  while (server_->started() && read(displayPipe[0], &c, 1) == 1 && c != '\n') number += c;
  close(displayPipe[0]);
  if (!number.empty()) name_ = ":" + number;
}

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
                 const auto check = CommandOutput("DISPLAY=" + display.name() +
                                                  " xprop -root _NET_SUPPORTING_WM_CHECK");
                 if (check && check->find("window id") != std::string::npos) return true;
                 return std::nullopt;
               },
               10s)
               .has_value();
}

GameWindow::GameWindow(const XvfbDisplay& display, const std::filesystem::path& dataDirectory,
                       std::vector<std::string> extraArguments,
                       std::vector<std::string> extraEnvironment)
    : display_(display.name()),
      dataDirectory_(dataDirectory),
      process_(
          [&] {
            std::vector<std::string> argv{BRISKAL_SLOTS_BINARY, "--data-dir",
                                          dataDirectory.string()};
            argv.insert(argv.end(), extraArguments.begin(), extraArguments.end());
            return argv;
          }(),
          [&] {
            extraEnvironment.push_back("DISPLAY=" + display.name());
            extraEnvironment.push_back("XDG_CACHE_HOME=" + cache_.path().string());
            extraEnvironment.emplace_back("SDL_AUDIODRIVER=dummy");
            return extraEnvironment;
          }()) {}

bool GameWindow::Open(std::chrono::milliseconds patience) {
  if (!process_.started() || display_.empty()) return false;
  const auto window = WaitFor(
      [&] {
        return CommandOutput("DISPLAY=" + display_ + " xdotool search --pid " +
                             std::to_string(process_.pid()) + " --name '^Briskal Slots$'");
      },
      patience);
  if (!window) return false;
  windowId_ = window->substr(0, window->find('\n'));
  return WaitFor([&] { return Saved("OpenCount1.2"); }, patience).has_value();
}

std::optional<std::string> GameWindow::Xdotool(const std::string& arguments) {
  std::string expanded = arguments;
  for (auto at = expanded.find("%w"); at != std::string::npos; at = expanded.find("%w", at))
    expanded.replace(at, 2, windowId_);
  return CommandOutput("DISPLAY=" + display_ + " xdotool " + expanded);
}

std::optional<std::pair<int, int>> GameWindow::WindowPixel(Vec2 canvasPoint) {
  const auto geometry = Xdotool("getwindowgeometry --shell %w");
  if (!geometry) return std::nullopt;
  const auto field = [&](const std::string& name) {
    const auto at = geometry->find(name + "=");
    return at == std::string::npos ? 0.0f : std::stof(geometry->substr(at + name.size() + 1));
  };
  const float width = field("WIDTH");
  const float height = field("HEIGHT");
  if (width <= 0 || height <= 0) return std::nullopt;
  // The canvas is 640 wide on a tall window, 1136 tall on a wide one, and
  // fills the window in its proportion.
  const bool wide = width / height > 640.0f / 1136.0f;
  const float canvasW = wide ? width / height * 1136 : 640;
  const float canvasH = wide ? 1136 : height / width * 640;
  return std::pair{static_cast<int>(std::lround((canvasPoint.x + canvasW / 2) * width / canvasW)),
                   static_cast<int>(std::lround((canvasH / 2 - canvasPoint.y) * height / canvasH))};
}

bool GameWindow::Click(Vec2 canvasPoint) {
  const auto pixel = WindowPixel(canvasPoint);
  return pixel && Xdotool("mousemove --window %w " + std::to_string(pixel->first) + " " +
                          std::to_string(pixel->second) + " click 1")
                      .has_value();
}

bool GameWindow::Key(std::string_view keyName) {
  return Xdotool("key --window %w " + ShellQuoted(keyName)).has_value();
}

bool GameWindow::Screenshot(const std::filesystem::path& png) {
  const auto dump = CommandBytes("xwd -silent -display " + display_ + " -id " + windowId_);
  if (!dump) return false;
  SDL_Surface* surface = XwdImage(*dump).ToSurface();
  if (!surface) return false;
  const bool saved = IMG_SavePNG(surface, png.c_str()) == 0;
  SDL_FreeSurface(surface);
  return saved;
}

std::optional<std::string> GameWindow::Notifications() const {
  return CommandOutput(std::string(BRISKAL_PREFS_BINARY) + " --data-dir " +
                       ShellQuoted(dataDirectory_.string()) + " notifications");
}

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
        if (last == expected) return true;
        return std::nullopt;
      },
      patience);
  return last;
}

std::optional<int> GameWindow::Quit(std::chrono::milliseconds patience) {
  return process_.Terminate(patience);
}

}  // namespace briskal::testing
