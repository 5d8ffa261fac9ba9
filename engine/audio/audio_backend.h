#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"

namespace engine {
class Log;
}

namespace engine::audio {

// When a call reaches the backend: the frame (World time's frameCount) and the real
// seconds since start-up at the start of that frame.
struct AudioMoment {
  uint64_t frame = 0;
  double time = 0.0;
};

// Identifies an audio source to the backend (the packed handle of its component).
using SourceKey = uint64_t;

// One sound started on a source.
struct PlayRequest {
  SourceKey source = 0;
  ClipPtr clip;
  bool loop = false;
  // A one-shot sounds on top of whatever the source plays; a plain play replaces the
  // source's main sound (its earlier one-shots go on).
  bool oneShot = false;
  MixerGroup group = MixerGroup::EFFECTS;
  float volume = 1.0f;
};

// Where sound goes: a sound device, or nowhere (the null backend, which records).
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* Name() const = 0;
  virtual void Play(const PlayRequest& request, const AudioMoment& now) = 0;
  // Silences everything the source plays, its one-shots included.
  virtual void Stop(SourceKey source, const AudioMoment& now) = 0;
  virtual bool IsPlaying(SourceKey source, const AudioMoment& now) const = 0;
  virtual void SetGroupGain(MixerGroup group, float gain, const std::string& parameter,
                            float decibels, const AudioMoment& now) = 0;
  // Gets clips ready, so that their first play does not wait for them. A backend that
  // never reads samples has nothing to do.
  virtual void Prepare(const std::vector<ClipPtr>& /*clips*/) {}
  // Once a frame, before anything of the frame plays: a backend that let plays wait for
  // their clips starts those whose clips are ready.
  virtual void Update(const AudioMoment& /*now*/) {}
};

// The SDL_mixer backend on the default sound device, or, when there is no device (a
// server, CI) or SDL_AUDIODRIVER says so, the null backend, with one log line saying so.
std::unique_ptr<AudioBackend> CreateAudioBackend(Log& log);

}  // namespace engine::audio
