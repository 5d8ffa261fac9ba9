#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/subsystem.h"

namespace engine {
class World;
}

namespace engine::audio {

class AudioSource;
class NullAudioBackend;

// The sound of a world: its mixer and the backend every source plays through. Add it
// with world.AddSubsystem<AudioSystem>(world, backend); without a backend it uses the
// null one, as headless runs and tests do. The desktop game passes CreateAudioBackend(log).
class AudioSystem final : public Subsystem {
 public:
  explicit AudioSystem(World& world, std::unique_ptr<AudioBackend> backend = nullptr);
  ~AudioSystem() override;

  AudioMixer& Mixer() { return mixer_; }
  const AudioMixer& Mixer() const { return mixer_; }
  AudioBackend& Backend() const { return *backend_; }
  // The recording backend when that is the one in use, else null.
  NullAudioBackend* Recorder() const;

  // Gets clips ready to play at once: the sound device needs their samples made and
  // converted; the null backend needs nothing, so headless runs never render them.
  void Preload(const std::vector<ClipPtr>& clips) { backend_->Prepare(clips); }

  // Lets the backend start what waited for its clip.
  void FrameBegin(World& world) override;

  // Used by AudioSource.
  void Play(const AudioSource& source, const ClipPtr& clip, bool loop, bool oneShot, float volume);
  void Stop(const AudioSource& source);
  bool IsPlaying(const AudioSource& source) const;

  AudioMoment Now() const;
  static SourceKey KeyOf(const AudioSource& source);

 private:
  World& world_;
  std::unique_ptr<AudioBackend> backend_;
  AudioMixer mixer_;
};

}  // namespace engine::audio
