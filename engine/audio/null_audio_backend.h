#pragma once
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine::audio {

// Plays nothing, records everything. A sound counts as playing for its clip's length of
// real (in tests: virtual) time after it started, or until stopped; a looping one until
// stopped. So game code that waits for the end of a piece works headless.
class NullAudioBackend final : public AudioBackend {
 public:
  enum class EventKind { PLAY, PLAY_ONE_SHOT, STOP, VOLUME };

  struct Event {
    EventKind kind = EventKind::PLAY;
    uint64_t frame = 0;
    double time = 0.0;
    SourceKey source = 0;  // PLAY, PLAY_ONE_SHOT, STOP
    std::string clip;      // PLAY, PLAY_ONE_SHOT
    bool loop = false;     // PLAY
    MixerGroup group = MixerGroup::EFFECTS;
    std::string parameter;  // VOLUME
    float decibels = 0.0f;  // VOLUME
    float gain = 1.0f;      // VOLUME
  };

  // A sound that has started and not been stopped; whether it is still audible is
  // IsAudible(moment).
  struct Voice {
    SourceKey source = 0;
    ClipPtr clip;
    bool loop = false;
    bool oneShot = false;
    MixerGroup group = MixerGroup::EFFECTS;
    double startTime = 0.0;
    uint64_t startFrame = 0;
    bool IsAudible(double now) const;
  };

  const char* Name() const override { return "null"; }
  void Play(const PlayRequest& request, const AudioMoment& now) override;
  void Stop(SourceKey source, const AudioMoment& now) override;
  bool IsPlaying(SourceKey source, const AudioMoment& now) const override;
  void SetGroupGain(MixerGroup group, float gain, const std::string& parameter, float decibels,
                    const AudioMoment& now) override;

  const std::vector<Event>& Events() const { return events_; }
  void ClearEvents() { events_.clear(); }
  // The voices of `source` (every source when 0) still audible at `now`.
  std::vector<Voice> AudibleVoices(SourceKey source, double now) const;
  float GroupGain(MixerGroup group) const { return gains_[group == MixerGroup::MUSIC ? 0 : 1]; }

 private:
  void Forget(double now);

  std::vector<Event> events_;
  std::vector<Voice> voices_;
  float gains_[kMixerGroupCount] = {1.0f, 1.0f};
};

}  // namespace engine::audio
