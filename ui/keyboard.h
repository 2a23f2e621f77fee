#pragma once

namespace briskal {

class KeyInput;

// What the game's keys do, whatever device delivers them.
enum class GameKey {
  kSpin,      // Space or Enter: "Spin"
  kAutoSpin,  // Shift+Space: "Spin" held
  kBetOne,    // B
  kBetMax,    // M
  kBack,      // Escape: the close or cancel button of the window on top
};

// Presses the button the key stands for, only where a click could reach it.
// False when the key reached nothing.
bool PressGameKey(KeyInput& keys, GameKey key);

}  // namespace briskal
