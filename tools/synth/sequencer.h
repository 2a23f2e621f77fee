#pragma once

#include <functional>
#include <span>
#include <vector>

#include "tools/synth/signal.h"

namespace briskal::synth {

struct Note {
  double start = 0;   // seconds
  double length = 0;  // seconds the key is held
  int pitch = 69;     // MIDI note number
  float velocity = 1;
};

// Renders one note of the given frequency held for `length` seconds, release included.
using Voice = std::function<Signal(double hz, double length)>;

// `pitches` one after another, `step` seconds apart from `start`; a step of 0 makes a chord.
[[nodiscard]] std::vector<Note> Arpeggio(std::span<const int> pitches, double start, double step,
                                         double length, float velocity = 1);

// Renders every note with `voice` and mixes it in at its start, scaled by its velocity.
void Play(Signal& out, std::span<const Note> notes, const Voice& voice, Edge edge = Edge::kClip);

}  // namespace briskal::synth
