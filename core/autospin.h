#pragma once

// Autospin: the machine presses Spin for the player, spin after spin, each
// decided and paid exactly as a pressed one. It ends at a press on Spin, when a
// window covers the button, when the balance cannot pay the bet, and after a
// win of ten bets or more has been celebrated.

#include <cstdint>

#include "engine/routine.h"

namespace briskal {

class Component;

// What autospin reaches of the machine: the Spin press and what it looks at
// before making one.
class AutospinMachine {
 public:
  [[nodiscard]] virtual bool SpinRuns() const = 0;
  [[nodiscard]] virtual std::int64_t Credit() const = 0;
  [[nodiscard]] virtual std::int32_t Bet() const = 0;
  [[nodiscard]] virtual std::int32_t Win() const = 0;
  // Nothing covers the Spin button.
  [[nodiscard]] virtual bool SpinReachable() const = 0;
  virtual void PressSpin() = 0;
  // Autospin has started or ended: the Spin key's face follows.
  virtual void AutospinChanged() = 0;

 protected:
  ~AutospinMachine() = default;
};

class Autospin {
 public:
  // Its routine runs on `host`, which outlives it.
  Autospin(Component& host, AutospinMachine& machine) noexcept : host_(host), machine_(machine) {}

  // Spin after spin until a press, a window, the balance or a big win.
  [[nodiscard]] bool isAutoSpin() const noexcept { return isAutoSpin_; }
  // The "Spin" button: a press ends autospin, else it is the spin press.
  void OnSpinPressed();
  // "Spin" held (or Shift+Space): autospin starts, or a running one ends.
  void OnSpinHeld();
  void StartAutoSpin();
  void StopAutoSpin();

 private:
  // Presses Spin for the player after each spin, as long as nothing covers
  // it, the balance pays the bet and no big win has just been celebrated.
  Routine AutoSpin(std::uint64_t run);

  Component& host_;
  AutospinMachine& machine_;
  bool isAutoSpin_ = false;
  // Counts the starts of autospin, so that a routine of an autospin that has
  // ended and started again since knows to end too.
  std::uint64_t autoSpinRuns_ = 0;
};

}  // namespace briskal
