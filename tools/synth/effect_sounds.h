#pragma once

#include "tools/synth/signal.h"

namespace briskal::synth {

// The recipes of the one-shot effects, before mastering.

// Every button press: a soft, short pop.
[[nodiscard]] Signal MakeButtonSound();
// A reel locking in place, three times a spin: a clunk with a little metal ring.
[[nodiscard]] Signal MakeStopSound();
// A paid win: a bright rising arpeggio landing on a ringing chord.
[[nodiscard]] Signal MakeWinSound();
// A reel nudged by a cell: a quick whoosh ending in a tick.
[[nodiscard]] Signal MakeAdjustSound();
// Each step of the counting balance, ten a second: a short two-note coin ting.
[[nodiscard]] Signal MakeCreditSound();

}  // namespace briskal::synth
