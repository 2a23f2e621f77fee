#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <optional>

#include "app/window_settings.h"
#include "platform/render/sdl_handles.h"

namespace briskal {

// The game's window, opened where the player left it: its size and place
// while windowed and whether it was full screen come from the data directory
// and go back there when the game ends.
class KeptWindow {
 public:
  // Opens the window; get() is null when SDL could not.
  explicit KeptWindow(std::optional<std::filesystem::path> dataDirectory);

  [[nodiscard]] SDL_Window* get() const noexcept { return window_.get(); }
  // Remembers a move or resize of the window while it is not full screen.
  void Follow(const SDL_WindowEvent& event);
  // Full screen on and off (F11).
  void ToggleFullScreen();
  // Writes where the window is now; false when it could not.
  bool Save() const;

 private:
  [[nodiscard]] bool fullScreen() const noexcept;

  std::optional<std::filesystem::path> dataDirectory_;
  WindowSettings kept_;
  WindowPtr window_;
};

}  // namespace briskal
