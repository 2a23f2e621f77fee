#include "tools/synth/sound_bank.h"

#include <system_error>

#include "tools/synth/effect_sounds.h"
#include "tools/synth/reel_loops.h"
#include "tools/synth/wav_file.h"

namespace briskal::synth {

namespace {

// The loudness of each file, chosen with the volume the game plays it at, so
// that in play a win is clearly the loudest sound (-18 dB), a stop next (-24),
// the reel loop and the credit ticks under it (-27) and a button press the
// quietest (-29), and the loudest moment (a win over the ticks, a stop over
// the loop) stays well below full scale.
constexpr double kButton = -29;  // played at volume 1
constexpr double kStop = -24;    // at 1
constexpr double kAdjust = -25;  // at 1
constexpr double kWin = -7.5;    // at 0.3: -18 in play
constexpr double kCredit = -21;  // at 0.5: -27 in play
constexpr double kReel = -21;    // at 0.5: -27 in play

}  // namespace

std::vector<Sound> MakeSoundBank() {
  std::vector<Sound> bank{
      {"button", Playback::kOnce, kButton, MakeButtonSound()},
      {"stop", Playback::kOnce, kStop, MakeStopSound()},
      {"win", Playback::kOnce, kWin, MakeWinSound()},
      {"adjust", Playback::kOnce, kAdjust, MakeAdjustSound()},
      {"credit", Playback::kOnce, kCredit, MakeCreditSound()},
  };
  const auto designs = ReelLoopDesigns();
  for (std::size_t i = 0; i < designs.size(); ++i) {
    bank.push_back({"reel_" + std::to_string(i), Playback::kLoop, kReel, MakeReelLoop(designs[i])});
  }
  for (Sound& sound : bank) Master(sound.samples, sound.playback, sound.loudnessDb);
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
