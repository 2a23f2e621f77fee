/*
 * Plays the own clip on one tracked voice and one-shots on voices of their own, while OnUpdate
 * does what has to wait for a frame: due delayed starts, volume changes and forgetting finished
 * one-shots. Play and a delay that has run out both go through StartVoice, which stops the former
 * voice first. A voice_ of kNone means there is nothing to stop or adjust.
 */
#include "platform/audio_source.h"

#include <algorithm>

#include "engine/time.h"

namespace briskal {
namespace {

// A delay of exactly N frames must not slip by one on rounding.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!oneShot) return;
  // The product is clamped, not the factors: 0.8 × 2 gives 1.
  const float wanted = std::clamp(volume * volumeScale, 0.0f, 1.0f);
  // The list is emptied by the first one-shot of a new frame, so entries are matched only within
  // their own frame.
  if (startedFrame_ != time().frameCount) {
    startedThisFrame_.clear();
    startedFrame_ = time().frameCount;
  }
  const auto same =
      std::find_if(startedThisFrame_.begin(), startedThisFrame_.end(),
                   [&](const Started& started) { return started.clip == oneShot.get(); });
  if (same != startedThisFrame_.end()) {
    // 0.5 after 0.8 changes nothing; 0.8 after 0.5 raises the voice already started.
    if (wanted > same->volume) {
      same->volume = wanted;
      output_->SetVolume(same->voice, wanted);
    }
    return;
  }
  const VoiceId voice = output_->Play(*oneShot, wanted, false);
  if (voice == VoiceId::kNone) return;
  oneShots_.push_back(voice);
  startedThisFrame_.push_back({oneShot.get(), voice, wanted});
}

void AudioSource::Play() {
  startAt_.reset();
  StartVoice();
}

void AudioSource::PlayDelayed(float seconds) {
  if (seconds <= 0) {
    Play();
    return;
  }
  // The old voice falls silent now, not when the delay ends.
  if (voice_ != VoiceId::kNone) output_->Stop(voice_);
  voice_ = VoiceId::kNone;
  startAt_ = time().time + seconds;
}

void AudioSource::Stop() {
  startAt_.reset();
  if (voice_ != VoiceId::kNone) output_->Stop(voice_);
  voice_ = VoiceId::kNone;
}

bool AudioSource::isPlaying() const {
  return startAt_.has_value() || (voice_ != VoiceId::kNone && output_->IsPlaying(voice_));
}

void AudioSource::OnStart() {
  if (playOnAwake) Play();
}

void AudioSource::OnUpdate() {
  // With a start due at 2.0, a clock at 1.9999995 already counts.
  if (startAt_ && time().time + kTimeTolerance >= *startAt_) {
    startAt_.reset();
    StartVoice();
  }
  if (const float wanted = std::clamp(volume, 0.0f, 1.0f);
      voice_ != VoiceId::kNone && wanted != voiceVolume_) {
    voiceVolume_ = wanted;
    output_->SetVolume(voice_, voiceVolume_);
  }
  std::erase_if(oneShots_, [this](VoiceId v) { return !output_->IsPlaying(v); });
}

void AudioSource::OnDestroy() {
  Stop();
  for (const VoiceId v : oneShots_) output_->Stop(v);
  oneShots_.clear();
}

void AudioSource::StartVoice() {
  if (voice_ != VoiceId::kNone) output_->Stop(voice_);
  voice_ = VoiceId::kNone;
  // The clip is read here, so a delayed start plays whichever clip is set when the delay ends.
  if (!clip) return;
  voiceVolume_ = std::clamp(volume, 0.0f, 1.0f);
  voice_ = output_->Play(*clip, voiceVolume_, loop);
}

}  // namespace briskal
