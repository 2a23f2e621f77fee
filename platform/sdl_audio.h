#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio.h"
#include "platform/render/sdl_handles.h"

namespace briskal {

// Clips by name ("button" is button.wav in the sound folder), mixed by
// SDL_mixer on free channels.
class SdlAudio final : public AudioOutput {
  struct OpenKey {
    explicit OpenKey() = default;
  };

 public:
  // The whole mix at this many 128ths of full scale (-2.5 dB): headroom for
  // the sounds that meet, a win over the count's ticks, a stop over the loop.
  static constexpr int kMasterVolume = 96;

  // Only through Open.
  SdlAudio(OpenKey, std::filesystem::path soundDir) : soundDir_(std::move(soundDir)) {}
  // Opens the audio device; null when there is none, with the reason in the debug log.
  [[nodiscard]] static std::unique_ptr<SdlAudio> Open(std::filesystem::path soundDir);
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;
  ~SdlAudio() override;

  [[nodiscard]] AudioClipPtr LoadClip(std::string_view name) override;
  VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
  void SetVolume(VoiceId voice, float volume) override;
  void Stop(VoiceId voice) override;
  [[nodiscard]] bool IsPlaying(VoiceId voice) const override;

  // The application goes to the background (true) or comes back.
  void SetPaused(bool paused);

 private:
  // The channel a voice was started on, while that channel still plays it.
  [[nodiscard]] int ChannelOf(VoiceId voice) const noexcept;

  std::filesystem::path soundDir_;
  struct Loaded {
    AudioClipPtr clip;
    ChunkPtr chunk;
  };
  std::unordered_map<std::string, Loaded> clips_;  // a null clip: looked for, not there
  std::vector<VoiceId> channels_;                  // the voice each channel last started
  std::uint64_t nextVoice_ = 1;
};

// Plays nothing, for a machine without a sound device: the game runs silent.
class NullAudio final : public AudioOutput {
 public:
  [[nodiscard]] AudioClipPtr LoadClip(std::string_view) override { return nullptr; }
  VoiceId Play(const AudioClip&, float, bool) override { return VoiceId::kNone; }
  void SetVolume(VoiceId, float) override {}
  void Stop(VoiceId) override {}
  [[nodiscard]] bool IsPlaying(VoiceId) const override { return false; }
};

}  // namespace briskal
