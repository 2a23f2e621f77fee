#pragma once

#include <SDL2/SDL.h>

#include <optional>

#include "ui/keyboard.h"

namespace briskal {

// The game's key for a key pressed on the keyboard: Space or Enter spins,
// Shift+Space holds Spin, B bets one, M bets max, Escape backs out of the
// window on top. nullopt for every other key.
[[nodiscard]] std::optional<GameKey> GameKeyFor(SDL_Keycode key, Uint16 modifiers) noexcept;

// F11 turns full screen on and off: the window's business, not the game's.
[[nodiscard]] constexpr bool IsFullScreenKey(SDL_Keycode key) noexcept {
  return key == SDLK_F11;
}

}  // namespace briskal
