#pragma once

// The game's sound as SDL_mixer mixes it, rendered offline from the voices a
// RecordingAudioOutput heard, so a test can listen to a whole spin in no time.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/support/recording_audio.h"
#include "tools/synth/signal.h"

namespace briskal::testing {

// One voice as it sounded: when, at what share of full scale, and the
// samples it added to the mix.
struct MixedVoice {
  std::string clip;
  double start = 0;  // seconds
  double end = 0;
  float gain = 0;              // channel volume times the master volume, in SDL_mixer's steps
  synth::Signal contribution;  // its own samples in the mix, full scale at +-1
};

struct Mix {
  std::vector<std::int16_t> samples;  // one channel: SDL_mixer writes the same to both
  std::vector<MixedVoice> voices;
};

// Mixes `played` over `seconds` of game time from the clips of `bank` (by
// name, each 16-bit as in its file), the way SDL_mixer 2.6 does: every voice
// at its channel volume (0..128) times `masterVolume` (0..128), added into 16
// bits with saturation. A voice with no clip in the bank adds nothing.
[[nodiscard]] Mix RenderMix(const std::vector<RecordingAudioOutput::Played>& played,
                            const RecordingAudioOutput& audio,
                            const std::map<std::string, synth::Signal>& bank, double seconds,
                            int masterVolume);

}  // namespace briskal::testing
