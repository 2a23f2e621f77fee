// What a player hears of a BetMax spin that wins big: the real scene's sounds
// mixed offline from the real sound bank as SDL_mixer mixes them. The mix
// never reaches full scale, the win is clearly the loudest sound and a button
// press the quietest. The figures of each sound go to the test's output.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "core/game.h"
#include "platform/sdl_audio.h"
#include "tests/support/offline_mix.h"
#include "tests/support/spin_rig.h"
#include "tools/synth/sound_bank.h"

namespace briskal {
namespace {

using testing::SpinDraws;
using testing::SpinRig;

std::map<std::string, synth::Signal> Bank() {
  std::map<std::string, synth::Signal> bank;
  for (synth::Sound& sound : synth::MakeSoundBank()) bank[sound.name] = std::move(sound.samples);
  return bank;
}

TEST(SpinMixTest, ABetMaxSpinThatWinsBigNeverClipsAndTheWinIsTheLoudest) {
  SpinRig rig;
  Game& game = rig.Launch();
  rig.fixture.audio().Clear();
  const double start = rig.now();
  rig.SeedNextSpin([](const SpinDraws& d) { return d.win >= 300; });
  rig.Tap("BetMax");
  ASSERT_EQ(game._bet, 3);
  ASSERT_TRUE(rig.RunUntil([&] { return !game.isSpinning; }, 20));
  ASSERT_GE(game._win, 300);
  rig.Run(1.5);  // the last tick and the win's tail

  // Game time from the press.
  auto played = rig.fixture.audio().played();
  for (auto& p : played) {
    p.time -= start;
    if (p.stopped >= 0) p.stopped -= start;
  }
  const testing::Mix mix = testing::RenderMix(played, rig.fixture.audio(), Bank(),
                                              rig.now() - start, SdlAudio::kMasterVolume);

  const auto [low, high] = std::ranges::minmax(mix.samples);
  EXPECT_GT(low, -32768) << "the mix reaches full scale";
  EXPECT_LT(high, 32767) << "the mix reaches full scale";
  std::printf("mix: peak %.1f dBFS over %.1f s\n",
              synth::ToDb(std::max(-static_cast<double>(low), static_cast<double>(high)) / 32768),
              rig.now() - start);

  // Each sound by its own part in the mix: the loudest 100 ms of any of its voices.
  std::map<std::string, double> loudness, peak;
  for (const testing::MixedVoice& v : mix.voices) {
    const std::string kind = v.clip.starts_with("reel_") ? "reel loop" : v.clip;
    loudness[kind] = std::max(loudness[kind], synth::MomentaryLoudness(v.contribution));
    peak[kind] = std::max(peak[kind], static_cast<double>(synth::Peak(v.contribution)));
  }
  for (const auto& [kind, level] : loudness)
    std::printf("%-9s peak %6.1f dBFS, loudest 100 ms %6.1f dBFS\n", kind.c_str(),
                synth::ToDb(peak[kind]), synth::ToDb(level));
  for (const char* kind : {"button", "stop", "reel loop", "credit", "win"})
    ASSERT_TRUE(loudness.contains(kind)) << kind << " never sounded";

  for (const auto& [kind, level] : loudness) {
    if (kind != "win") {
      EXPECT_GT(synth::ToDb(loudness["win"]) - synth::ToDb(level), 4.0)
          << "the win is clearly louder than the " << kind;
    }
    if (kind != "button") {
      EXPECT_LT(loudness["button"], level) << "a button press is quieter than the " << kind;
    }
  }
}

}  // namespace
}  // namespace briskal
