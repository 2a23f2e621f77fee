/*
 * Turns each recorded voice into a range of sample positions and an integer volume, then adds it
 * into an int buffer that is narrowed to 16 bits at the end. Voices are taken in the order of
 * `played` and each sum is clamped at once, so the order matters where the mix saturates: 30000 +
 * 10000 - 10000 gives 22767. The recorder must still hold the voices' volumes when this runs.
 */
#include "tests/support/offline_mix.h"

#include <algorithm>
#include <cmath>

namespace briskal::testing {
namespace {

constexpr int kMaxVolume = 128;

std::int16_t ToFileSample(float x) {
  return static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
}

std::size_t SampleAt(double seconds) {
  return seconds <= 0 ? 0 : static_cast<std::size_t>(std::lround(seconds * synth::kSampleRate));
}

}  // namespace

Mix RenderMix(const std::vector<RecordingAudioOutput::Played>& played,
              const RecordingAudioOutput& audio, const std::map<std::string, synth::Signal>& bank,
              double seconds, int masterVolume) {
  const std::size_t length = SampleAt(seconds);
  std::vector<int> sum(length, 0);
  Mix mix;
  for (const auto& p : played) {
    const auto clip = bank.find(p.clip);
    if (clip == bank.end() || clip->second.empty()) continue;
    const synth::Signal& source = clip->second;
    // The volume the voice ended with: a repeat in the same frame may have raised it.
    const int channel =
        static_cast<int>(std::lround(std::clamp(audio.VolumeOf(p.voice), 0.0f, 1.0f) * kMaxVolume));
    // Integer division drops the fraction: a channel at 50 under a master of 100 gives 5000 / 128
    // = 39.
    const int volume = channel * masterVolume / kMaxVolume;
    const std::size_t from = SampleAt(p.time);
    // A clip that does not loop ends with its samples; a stop or the end of the render cuts either
    // kind short.
    std::size_t to = p.loop ? length : from + source.size();
    if (p.stopped >= 0) to = std::min(to, SampleAt(p.stopped));
    to = std::min(to, length);

    MixedVoice voice{p.clip,
                     p.time,
                     static_cast<double>(to) / synth::kSampleRate,
                     static_cast<float>(volume) / kMaxVolume,
                     {}};
    // `to` lies before `from` when the voice starts after the render ends; the unsigned
    // subtraction would then wrap to a huge reserve.
    voice.contribution.reserve(to > from ? to - from : 0);
    for (std::size_t i = from; i < to; ++i) {
      const int sample = ToFileSample(source[(i - from) % source.size()]) * volume / kMaxVolume;
      sum[i] = std::clamp(sum[i] + sample, -32768, 32767);
      voice.contribution.push_back(static_cast<float>(sample) / 32768.0f);
    }
    mix.voices.push_back(std::move(voice));
  }
  mix.samples.assign(sum.begin(), sum.end());
  return mix;
}

}  // namespace briskal::testing
