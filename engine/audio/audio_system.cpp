/*
 * Connects a world's sources and its mixer to one backend. Calls from a source are passed on under
 * its handle's key, stamped with the world's current frame and real time. Mixer changes reach the
 * same backend through a listener that the constructor installs.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/world.h"

namespace engine::audio {

AudioSystem::AudioSystem(World& world, std::unique_ptr<AudioBackend> backend)
    : world_(world), backend_(std::move(backend)) {
  // From here on backend_ is not null, so the other methods use it unchecked.
  if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
  mixer_.SetListener([this](const std::string& name, MixerGroup group, float decibels) {
    backend_->SetGroupGain(group, AudioMixer::DecibelsToGain(decibels), name, decibels, Now());
  });
}

AudioSystem::~AudioSystem() {
  mixer_.SetListener(nullptr);
}

NullAudioBackend* AudioSystem::Recorder() const {
  return dynamic_cast<NullAudioBackend*>(backend_.get());
}

void AudioSystem::FrameBegin(World&) {
  backend_->Update(Now());
}

AudioMoment AudioSystem::Now() const {
  const Time& t = world_.GetTime();
  return AudioMoment{t.frameCount, t.realtimeSinceStartup};
}

SourceKey AudioSystem::KeyOf(const AudioSource& source) {
  return source.GetHandle().Packed();
}

void AudioSystem::Play(const AudioSource& source, const ClipPtr& clip, bool loop, bool oneShot,
                       float volume) {
  PlayRequest request;
  request.source = KeyOf(source);
  request.clip = clip;
  request.loop = loop;
  request.oneShot = oneShot;
  request.group = source.group;
  // Taken from the argument, not the source, because a one-shot arrives with its scale already
  // multiplied in.
  request.volume = volume;
  backend_->Play(request, Now());
}

void AudioSystem::Stop(const AudioSource& source) {
  backend_->Stop(KeyOf(source), Now());
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
  return backend_->IsPlaying(KeyOf(source), Now());
}

}  // namespace engine::audio
