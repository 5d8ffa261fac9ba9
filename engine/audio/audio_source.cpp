#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

namespace engine::audio {

AudioSystem* AudioSource::System() const {
  return GetWorld().TryGet<AudioSystem>();
}

void AudioSource::Play() {
  // A disabled source stays silent, as its OnDisable would never come to stop it.
  if (!IsActiveAndEnabled()) return;
  if (AudioSystem* system = System()) system->Play(*this, clip, loop, false, volume);
}

void AudioSource::PlayOneShot(const ClipPtr& oneShotClip, float volumeScale) {
  if (!oneShotClip || !IsActiveAndEnabled()) return;
  if (AudioSystem* system = System())
    system->Play(*this, oneShotClip, false, true, volume * volumeScale);
}

void AudioSource::Stop() {
  if (AudioSystem* system = System()) system->Stop(*this);
}

bool AudioSource::IsPlaying() const {
  AudioSystem* system = System();
  return system && system->IsPlaying(*this);
}

std::string AudioSource::ClipName() const {
  return clip ? clip->name : std::string();
}

void AudioSource::OnDisable() {
  // Only what is sounding needs silencing; a silent source leaves no stop in the record.
  if (IsPlaying()) Stop();
}

}  // namespace engine::audio
