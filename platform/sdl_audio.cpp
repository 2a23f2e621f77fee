/*
 * Plays WAV clips, cached by name, on a fixed set of SDL_mixer channels and gives each start a new
 * voice number. channels_ notes which voice a channel started last, so a request for a voice whose
 * channel was reused finds nothing and has no effect. The device has to be open before a clip is
 * loaded, because the mixer converts chunks to the device's format.
 */
#include "platform/sdl_audio.h"

#include <algorithm>
#include <cmath>

#include "engine/debug_log.h"
#include "platform/alsa_messages.h"

namespace briskal {
namespace {

// With this many sounds playing, a further Play is refused; none is cut off for it.
constexpr int kChannels = 16;

// Clamps, then scales to the mixer's 0 to 128: 0.5 gives 64, 1.7 gives 128.
int MixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Names are bare words; nothing outside the sound folder is read.
bool SafeName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
  });
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(std::filesystem::path soundDir) {
  SendAlsaMessagesToDebugLog();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
      Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    DebugLog::Message(std::string("no audio device: ") + SDL_GetError());
    // The mixer can fail after the subsystem came up.
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  Mix_MasterVolume(kMasterVolume);
  auto audio = std::make_unique<SdlAudio>(OpenKey{}, std::move(soundDir));
  // One entry per channel, since Play indexes this by channel number.
  audio->channels_.assign(kChannels, VoiceId::kNone);
  return audio;
}

SdlAudio::~SdlAudio() {
  // Playing channels read from the chunks that are freed next.
  Mix_HaltChannel(-1);
  clips_.clear();  // chunks go before the device
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioClipPtr SdlAudio::LoadClip(std::string_view name) {
  const std::string key(name);
  // Failed names are found here too, so each is tried and logged once.
  if (const auto found = clips_.find(key); found != clips_.end()) return found->second.clip;
  Loaded loaded;
  if (SafeName(name)) {
    const std::filesystem::path file = soundDir_ / (key + ".wav");
    loaded.chunk.reset(Mix_LoadWAV(file.string().c_str()));
  }
  if (loaded.chunk)
    loaded.clip = std::make_shared<const AudioClip>(AudioClip{key});
  else
    DebugLog::Error("no sound \"" + key + "\"");
  return clips_.emplace(key, std::move(loaded)).first->second.clip;
}

VoiceId SdlAudio::Play(const AudioClip& clip, float volume, bool loop) {
  const auto found = clips_.find(clip.name);
  if (found == clips_.end() || !found->second.chunk) return VoiceId::kNone;
  const int channel = Mix_PlayChannel(-1, found->second.chunk.get(), loop ? -1 : 0);
  if (channel < 0 || channel >= static_cast<int>(channels_.size())) return VoiceId::kNone;
  // A channel keeps the volume of its previous sound.
  Mix_Volume(channel, MixVolume(volume));
  const VoiceId voice{nextVoice_++};
  channels_[channel] = voice;
  return voice;
}

int SdlAudio::ChannelOf(VoiceId voice) const noexcept {
  if (voice == VoiceId::kNone) return -1;
  const auto it = std::find(channels_.begin(), channels_.end(), voice);
  if (it == channels_.end()) return -1;
  const int channel = static_cast<int>(it - channels_.begin());
  // A finished voice stays listed until its channel is reused, so the mixer decides; a paused
  // channel still counts as playing.
  return Mix_Playing(channel) ? channel : -1;
}

void SdlAudio::SetVolume(VoiceId voice, float volume) {
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void SdlAudio::Stop(VoiceId voice) {
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
}

bool SdlAudio::IsPlaying(VoiceId voice) const {
  return ChannelOf(voice) >= 0;
}

void SdlAudio::SetPaused(bool paused) {
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

}  // namespace briskal
