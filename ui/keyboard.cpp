/*
 * Turns a game key into one click, long press or cancel on KeyInput and hands back its result, or
 * false for an unlisted value.
 */
#include "ui/keyboard.h"

#include "engine/ui/key_input.h"

namespace briskal {

bool PressGameKey(KeyInput& keys, GameKey key) {
  switch (key) {
    case GameKey::kSpin:
      return keys.Click("Spin");
    case GameKey::kAutoSpin:
      return keys.LongPress("Spin");
    case GameKey::kBetOne:
      return keys.Click("BetOne");
    case GameKey::kBetMax:
      return keys.Click("BetMax");
    case GameKey::kBack:
      return keys.Cancel();
  }
  return false;
}

}  // namespace briskal
