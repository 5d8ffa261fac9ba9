#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace engine::audio {

// Plays through SDL_mixer. Every sound gets a mixer channel of its own, so a source's
// one-shots overlap; the backend remembers which channels belong to which source so Stop
// can silence all of them. A looping clip loops inside the mixer, sample-exact.
//
// Clips made in code are rendered on a worker thread (Prepare), so start-up never waits
// for them: a play whose clip is not ready yet waits, counts as playing, and starts in the
// first frame in which its clip is ready (a Stop or a later main play drops it). A clip
// nobody prepared is rendered in the background the same way when it is first played.
// Where no thread can be started (a browser page), one clip is rendered a frame instead.
class SdlAudioBackend final : public AudioBackend {
 public:
  // Opens the default device, or answers null with the reason in `outError`.
  static std::unique_ptr<SdlAudioBackend> Open(std::string& outError);
  ~SdlAudioBackend() override;

  const char* Name() const override { return "SDL_mixer"; }
  void Play(const PlayRequest& request, const AudioMoment& now) override;
  void Stop(SourceKey source, const AudioMoment& now) override;
  bool IsPlaying(SourceKey source, const AudioMoment& now) const override;
  void SetGroupGain(MixerGroup group, float gain, const std::string& parameter, float decibels,
                    const AudioMoment& now) override;
  // Renders deferred clips in the background, several at a time.
  void Prepare(const std::vector<ClipPtr>& clips) override;
  void Update(const AudioMoment& now) override;
  // Waits for the background rendering to end (tests, and the backend's end).
  void FinishPreparing();
  // Plays waiting for their clips.
  size_t WaitingPlays() const { return waiting_.size(); }

  // Mixer channels in use by `source` right now (for tests of the channel mapping).
  int ChannelsPlaying(SourceKey source) const;

 private:
  struct Chunk {
    ClipPtr clip;                // keeps the samples alive while the mixer reads them
    std::vector<uint8_t> bytes;  // converted to the device format when it differs
    Mix_Chunk* chunk = nullptr;
  };
  struct Channel {
    SourceKey source = 0;
    bool main = false;
    MixerGroup group = MixerGroup::EFFECTS;
    float volume = 1.0f;
  };

  SdlAudioBackend(int frequency, uint16_t format, int channels);
  void Start(const PlayRequest& request);
  void RenderNextQueued();
  Mix_Chunk* ChunkFor(const ClipPtr& clip);
  int FreeChannel();
  void ApplyVolume(int channel);

  int deviceFrequency_;
  uint16_t deviceFormat_;
  int deviceChannels_;
  std::unordered_map<const AudioClip*, Chunk> chunks_;
  std::vector<Channel> channels_;
  float gains_[kMixerGroupCount] = {1.0f, 1.0f};
  std::vector<PlayRequest> waiting_;
  std::vector<ClipPtr> queued_;  // to render on the main thread, one a frame
  std::thread preparer_;
  std::atomic<bool> preparing_{false};
};

}  // namespace engine::audio
