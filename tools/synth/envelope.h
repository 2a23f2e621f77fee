#pragma once

#include "tools/synth/signal.h"

namespace briskal::synth {

// Attack, decay, sustain, release, in seconds (sustain is a level). The attack
// rises linearly; decay and release fall along an exponential that is bent to
// land exactly on its target, so a note ends in true silence.
struct Adsr {
  double attack = 0.005;
  double decay = 0.1;
  double sustain = 0.0;
  double release = 0.0;

  // Level at `t` seconds after the note began, the key released at `gate`.
  [[nodiscard]] float Level(double t, double gate) const noexcept;

  // The whole envelope of a note held for `gate` seconds, release included.
  [[nodiscard]] Signal Render(double gate) const;
};

// A strike: `attack` up, then an exponential fall that reaches silence after `decay`.
[[nodiscard]] Signal Strike(double attack, double decay);

}  // namespace briskal::synth
