#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/component.h"
#include "platform/audio.h"

namespace briskal {

// A sound player on a scene object. Its own clip plays one voice at a time
// (Play, PlayDelayed); one-shots overlap freely and with it. Delays are game
// time, so a test that steps the scene drives them.
class AudioSource final : public Component {
 public:
  explicit AudioSource(AudioOutput& output) noexcept : output_(&output) {}

  AudioClipPtr clip;
  float volume = 1;  // 0..1; follows into the playing voice within a frame
  bool loop = false;
  bool playOnAwake = false;  // plays its clip when its first frame begins

  // Plays the clip once at volume × volumeScale, over anything already playing.
  // The same clip started again in the same frame sounds once, at the louder
  // of the two volumes: two voices of one clip in step only add up to a louder
  // copy, and clip.
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
  // Restarts the own clip now.
  void Play();
  // Restarts the own clip after the given seconds of game time; a later call
  // replaces an earlier one that has not started yet.
  void PlayDelayed(float seconds);
  // Stops the own clip, a pending delayed start included; one-shots play on.
  void Stop();
  // The own clip is playing or waiting for its delayed start.
  [[nodiscard]] bool isPlaying() const;

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void StartVoice();

  AudioOutput* output_;
  VoiceId voice_ = VoiceId::kNone;
  float voiceVolume_ = 0;
  std::optional<double> startAt_;  // game time of a pending delayed start
  std::vector<VoiceId> oneShots_;
  struct Started {
    const AudioClip* clip;
    VoiceId voice;
    float volume;
  };
  std::vector<Started> startedThisFrame_;
  std::int64_t startedFrame_ = -1;  // the frame startedThisFrame_ belongs to
};

}  // namespace briskal
