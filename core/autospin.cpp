#include "core/autospin.h"

#include "core/game_constants.h"
#include "engine/component.h"
#include "engine/time.h"

namespace briskal {
namespace {

// The pause between the end of one spin and the next, to see the result.
constexpr float kAutoSpinPause = 0.5f;

}  // namespace

void Autospin::OnSpinPressed() {
  if (isAutoSpin_) {
    StopAutoSpin();
    return;
  }
  machine_.PressSpin();
}

void Autospin::OnSpinHeld() {
  if (isAutoSpin_)
    StopAutoSpin();
  else
    StartAutoSpin();
}

void Autospin::StartAutoSpin() {
  if (isAutoSpin_) return;
  isAutoSpin_ = true;
  machine_.AutospinChanged();
  host_.StartRoutine(AutoSpin(++autoSpinRuns_));
}

void Autospin::StopAutoSpin() {
  if (!isAutoSpin_) return;
  isAutoSpin_ = false;
  machine_.AutospinChanged();
}

Routine Autospin::AutoSpin(std::uint64_t run) {
  // Started during a spin, the first press waits for its end like every later one.
  bool spinning = machine_.SpinRuns();
  double nextSpinAt = host_.time().time;
  while (isAutoSpin_ && run == autoSpinRuns_) {
    // A window over the button: the player is busy with something else.
    if (!machine_.SpinReachable()) {
      StopAutoSpin();
      co_return;
    }
    if (machine_.SpinRuns()) {
      spinning = true;
    } else {
      if (spinning) {
        spinning = false;
        if (machine_.Win() / machine_.Bet() >= BIG_WIN_FACTOR) {
          StopAutoSpin();
          co_return;
        }
        nextSpinAt = host_.time().time + kAutoSpinPause;
      }
      if (host_.time().time >= nextSpinAt) {
        if (machine_.Credit() < 1 || machine_.Credit() < machine_.Bet()) {
          StopAutoSpin();
          co_return;
        }
        machine_.PressSpin();
        spinning = machine_.SpinRuns();
      }
    }
    co_await Wait(0);
  }
}

}  // namespace briskal
