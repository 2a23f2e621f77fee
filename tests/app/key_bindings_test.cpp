/*
 * Checks a table of SDL key codes and modifier masks against the game key each should give, then
 * asks a separate predicate about the full-screen key.
 */
#include "app/key_bindings.h"

#include <gtest/gtest.h>

namespace briskal {
namespace {

TEST(KeyBindingsTest, EachKeyStandsForItsGameKey) {
  struct Case {
    SDL_Keycode key;
    Uint16 modifiers;
    std::optional<GameKey> game;
  };
  // Either Shift turns Space into auto spin, while Return with both Shift bits set still spins and
  // Caps Lock leaves B alone. F11 gives no game key; IsFullScreenKey claims it instead.
  const Case cases[] = {
      {SDLK_SPACE, KMOD_NONE, GameKey::kSpin},
      {SDLK_RETURN, KMOD_NONE, GameKey::kSpin},
      {SDLK_KP_ENTER, KMOD_NONE, GameKey::kSpin},
      {SDLK_SPACE, KMOD_LSHIFT, GameKey::kAutoSpin},
      {SDLK_SPACE, KMOD_RSHIFT, GameKey::kAutoSpin},
      {SDLK_RETURN, KMOD_SHIFT, GameKey::kSpin},
      {SDLK_b, KMOD_NONE, GameKey::kBetOne},
      {SDLK_b, KMOD_CAPS, GameKey::kBetOne},
      {SDLK_m, KMOD_NONE, GameKey::kBetMax},
      {SDLK_ESCAPE, KMOD_NONE, GameKey::kBack},
      {SDLK_a, KMOD_NONE, std::nullopt},
      {SDLK_i, KMOD_NONE, std::nullopt},
      {SDLK_F11, KMOD_NONE, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GameKeyFor(c.key, c.modifiers), c.game)
        << SDL_GetKeyName(c.key) << " " << c.modifiers;
  EXPECT_TRUE(IsFullScreenKey(SDLK_F11));
  EXPECT_FALSE(IsFullScreenKey(SDLK_F12));
}

}  // namespace
}  // namespace briskal
