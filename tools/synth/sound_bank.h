#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tools/synth/mastering.h"
#include "tools/synth/signal.h"

namespace briskal::synth {

struct Sound {
  std::string name;  // the file is name + ".wav"; the game's resource loader looks for it
  Playback playback;
  double loudnessDb;  // momentary loudness of the file, dBFS
  Signal samples;     // mastered
};

// Every sound of the game, mastered, always the same: button, stop, win, adjust,
// credit, then the reel loops reel_0 .. reel_3.
[[nodiscard]] std::vector<Sound> MakeSoundBank();

// Writes the bank as WAV files into `directory`, creating it if needed. On failure
// says what failed on `errors` and returns false.
[[nodiscard]] bool WriteSoundBank(const std::filesystem::path& directory, std::ostream& errors);

}  // namespace briskal::synth
