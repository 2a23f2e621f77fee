// Autospin: the machine presses Spin for the player, spin after spin, each
// decided and paid exactly as a pressed one. It ends at a press on Spin, when a
// window covers the button, when the balance cannot pay the bet, and after a
// win of ten bets or more has been celebrated.

#include "core/game.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/key_input.h"

namespace briskal {
namespace {

// The pause between the end of one spin and the next, to see the result.
constexpr float kAutoSpinPause = 0.5f;

}  // namespace

void Game::OnSpinPressed() {
  if (isAutoSpin) {
    StopAutoSpin();
    return;
  }
  StartSpin();
}

void Game::OnSpinHeld() {
  if (isAutoSpin)
    StopAutoSpin();
  else
    StartAutoSpin();
}

void Game::StartAutoSpin() {
  if (isAutoSpin) return;
  isAutoSpin = true;
  ShowSpinFace();
  StartRoutine(AutoSpin(++autoSpinRuns_));
}

void Game::StopAutoSpin() {
  if (!isAutoSpin) return;
  isAutoSpin = false;
  ShowSpinFace();
}

Routine Game::AutoSpin(std::uint64_t run) {
  // Started during a spin, the first press waits for its end like every later one.
  bool spinning = isSpinning;
  double nextSpinAt = time().time;
  while (isAutoSpin && run == autoSpinRuns_) {
    // A window over the button: the player is busy with something else.
    if (!spinButton || !ReachableAtCentre(scene(), spinButton->gameObject())) {
      StopAutoSpin();
      co_return;
    }
    if (isSpinning) {
      spinning = true;
    } else {
      if (spinning) {
        spinning = false;
        if (_win / _bet >= BIG_WIN_FACTOR) {
          StopAutoSpin();
          co_return;
        }
        nextSpinAt = time().time + kAutoSpinPause;
      }
      if (time().time >= nextSpinAt) {
        if (_credit < 1 || _credit < _bet) {
          StopAutoSpin();
          co_return;
        }
        StartSpin();
        spinning = isSpinning;
      }
    }
    co_await Wait(0);
  }
}

}  // namespace briskal
