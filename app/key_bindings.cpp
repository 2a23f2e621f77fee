/*
 * Maps an SDL key code to a game key through one switch; the modifiers matter only for Space,
 * where either Shift key will do.
 */
#include "app/key_bindings.h"

namespace briskal {

std::optional<GameKey> GameKeyFor(SDL_Keycode key, Uint16 modifiers) noexcept {
  switch (key) {
    case SDLK_SPACE:
      return (modifiers & KMOD_SHIFT) ? GameKey::kAutoSpin : GameKey::kSpin;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return GameKey::kSpin;
    case SDLK_b:
      return GameKey::kBetOne;
    case SDLK_m:
      return GameKey::kBetMax;
    case SDLK_ESCAPE:
      return GameKey::kBack;
    default:
      return std::nullopt;
  }
}

}  // namespace briskal
