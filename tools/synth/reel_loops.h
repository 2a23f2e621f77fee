#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "tools/synth/signal.h"

namespace briskal::synth {

// One reel-spin loop: the cells of the strips ticking past, a motor hum, the air
// the drums push, and for the arcade flavour a quiet ostinato. Every part repeats
// exactly within the loop, so it can play round and round without a seam.
struct ReelLoopDesign {
  std::size_t tickPeriod = 1470;  // samples between two cells passing
  std::size_t ticks = 24;         // cells in one loop; the loop is tickPeriod * ticks long
  std::size_t accentEvery = 3;    // every n-th cell knocks harder
  double tickHz = 2400;           // colour of a cell's click
  double tickQ = 2;
  double tickDecay = 0.006;  // seconds
  double humHz = 0;          // motor; none with a gain of 0
  float humGain = 0;         // gains are against a cell's click at full scale
  double airHz = 900;        // centre of the drums' rushing air
  float airGain = 0;
  float airPulse = 0;  // how much the air swells with each passing cell, 0..1
  float flutter = 0;   // slow wobble of the whole, 0..1
  std::size_t flutterCycles = 0;
  std::span<const int> ostinato = {};  // MIDI notes spread evenly over the loop; may be empty
  float ostinatoGain = 0;
  std::uint64_t seed = 1;
};

// The four loops the game picks from at random, one per spin.
[[nodiscard]] std::span<const ReelLoopDesign> ReelLoopDesigns() noexcept;

// The loop of a design, before mastering: exactly tickPeriod * ticks samples long.
[[nodiscard]] Signal MakeReelLoop(const ReelLoopDesign& design);

}  // namespace briskal::synth
