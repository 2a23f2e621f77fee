#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace briskal {

// A loaded sound.
struct AudioClip {
  std::string name;
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

enum class VoiceId : std::uint64_t { kNone = 0 };

// The sound output: plays clips on voices that mix freely. A device without
// audio plays nothing and fails nothing.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Null when there is no clip of that name.
  [[nodiscard]] virtual AudioClipPtr LoadClip(std::string_view name) = 0;
  virtual VoiceId Play(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void Stop(VoiceId voice) = 0;
  [[nodiscard]] virtual bool IsPlaying(VoiceId voice) const = 0;
};

}  // namespace briskal
