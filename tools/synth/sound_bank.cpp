#include "tools/synth/sound_bank.h"

#include <system_error>

#include "tools/synth/effect_sounds.h"
#include "tools/synth/reel_loops.h"
#include "tools/synth/wav_file.h"

namespace briskal::synth {

std::vector<Sound> MakeSoundBank() {
  std::vector<Sound> bank{
      {"button", Playback::kOnce, MakeButtonSound()},
      {"stop", Playback::kOnce, MakeStopSound()},
      {"win", Playback::kOnce, MakeWinSound()},
      {"adjust", Playback::kOnce, MakeAdjustSound()},
      {"credit", Playback::kOnce, MakeCreditSound()},
  };
  const auto designs = ReelLoopDesigns();
  for (std::size_t i = 0; i < designs.size(); ++i) {
    bank.push_back({"reel_" + std::to_string(i), Playback::kLoop, MakeReelLoop(designs[i])});
  }
  for (Sound& sound : bank) Master(sound.samples, sound.playback);
  return bank;
}

bool WriteSoundBank(const std::filesystem::path& directory, std::ostream& errors) {
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) {
    errors << "cannot create " << directory << ": " << error.message() << '\n';
    return false;
  }
  bool ok = true;
  for (const Sound& sound : MakeSoundBank()) {
    const std::filesystem::path path = directory / (sound.name + ".wav");
    if (!WriteWav(path, sound.samples)) {
      errors << "cannot write " << path << '\n';
      ok = false;
    }
  }
  return ok;
}

}  // namespace briskal::synth
