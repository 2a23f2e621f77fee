/*
 * Appends a record for each Play and gives out a fresh voice number. playing_ tells which voices
 * still run, while volumes_ keeps a voice's latest volume even after it ended, because RenderMix
 * reads it afterwards.
 */
#include "tests/support/recording_audio.h"

#include <memory>

namespace briskal::testing {

AudioClipPtr RecordingAudioOutput::LoadClip(std::string_view name) {
  if (missing_.contains(name)) return nullptr;
  return std::make_shared<const AudioClip>(AudioClip{std::string(name)});
}

VoiceId RecordingAudioOutput::Play(const AudioClip& clip, float volume, bool loop) {
  const VoiceId voice{nextVoice_++};
  played_.push_back({clip.name, volume, loop, voice, now_ ? now_() : 0.0});
  playing_.insert(voice);
  volumes_[voice] = volume;
  return voice;
}

void RecordingAudioOutput::SetVolume(VoiceId voice, float volume) {
  // A voice that has ended keeps the volume it ended with.
  if (playing_.contains(voice)) volumes_[voice] = volume;
}

void RecordingAudioOutput::Stop(VoiceId voice) {
  // Only the first stop of a running voice sets its time; one ended by FinishAll keeps `stopped`
  // at -1.
  if (!playing_.erase(voice)) return;
  for (Played& p : played_)
    if (p.voice == voice) p.stopped = now_ ? now_() : 0.0;
}

std::size_t RecordingAudioOutput::PlayCount(std::string_view clip) const {
  std::size_t count = 0;
  for (const Played& p : played_) count += p.clip == clip;
  return count;
}

float RecordingAudioOutput::VolumeOf(VoiceId voice) const {
  const auto it = volumes_.find(voice);
  return it == volumes_.end() ? 0.0f : it->second;
}

}  // namespace briskal::testing
