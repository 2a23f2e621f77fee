#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <optional>
#include <utility>

#include "app/window_settings.h"
#include "platform/render/sdl_handles.h"

namespace briskal {

// The game's window, opened where the player left it: its size and place
// while windowed and whether it was full screen come from the data directory
// and go back there when the game ends. The place kept is the frame's, the
// window manager's title bar and border included: that is the place a new
// window asks for, and the manager hangs its frame there.
class KeptWindow {
 public:
  // Opens the window; get() is null when SDL could not.
  explicit KeptWindow(std::optional<std::filesystem::path> dataDirectory);

  [[nodiscard]] SDL_Window* get() const noexcept { return window_.get(); }
  // Remembers a move or resize of the window while it is not full screen.
  void Follow(const SDL_WindowEvent& event);
  // Full screen on and off (F11).
  void ToggleFullScreen();
  // Back from the task bar if it was there, and in front of the others.
  void ToFront();
  // Writes where the window is now; false when it could not.
  bool Save();

 private:
  [[nodiscard]] bool fullScreen() const noexcept;
  void MeasureFrame();

  std::optional<std::filesystem::path> dataDirectory_;
  WindowSettings kept_;
  // Where the inside was last moved to, and the frame's borders as last
  // measured: the manager may frame the window after its first move, and a
  // window full screen or gone has no borders to tell.
  std::optional<std::pair<int, int>> inside_;
  int frameLeft_ = 0;
  int frameTop_ = 0;
  WindowPtr window_;
};

}  // namespace briskal
