#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.h"

namespace briskal::testing {

// Hands out a clip for every name but the ones marked missing, and records
// every voice. A voice plays until it is stopped or FinishAll ends it.
class RecordingAudioOutput final : public AudioOutput {
 public:
  struct Played {
    std::string clip;
    float volume;  // at the start
    bool loop;
    VoiceId voice;
    double time;          // game time when it started, from the time source
    double stopped = -1;  // game time when it was stopped; -1 while it plays on
  };

  // Where the start times come from; zero without one.
  void SetTimeSource(std::function<double()> now) { now_ = std::move(now); }
  void MarkMissing(std::string name) { missing_.insert(std::move(name)); }

  [[nodiscard]] AudioClipPtr LoadClip(std::string_view name) override;
  VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
  void SetVolume(VoiceId voice, float volume) override;
  void Stop(VoiceId voice) override;
  [[nodiscard]] bool IsPlaying(VoiceId voice) const override { return playing_.contains(voice); }

  void FinishAll() { playing_.clear(); }
  [[nodiscard]] const std::vector<Played>& played() const noexcept { return played_; }
  // How many times that clip has started.
  [[nodiscard]] std::size_t PlayCount(std::string_view clip) const;
  [[nodiscard]] std::size_t playingCount() const noexcept { return playing_.size(); }
  // The voice's volume now.
  [[nodiscard]] float VolumeOf(VoiceId voice) const;
  void Clear() { played_.clear(); }

 private:
  std::function<double()> now_;
  std::set<std::string, std::less<>> missing_;
  std::vector<Played> played_;
  std::set<VoiceId> playing_;
  std::map<VoiceId, float> volumes_;
  std::uint64_t nextVoice_ = 1;
};

}  // namespace briskal::testing
