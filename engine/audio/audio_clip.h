#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine::audio {

// A piece of sound held in memory: interleaved signed 16-bit PCM. Clips are shared
// (ClipPtr) and never change once made, so sources and backends hold them without
// copying. A deferred clip knows its length at once and makes its samples on first use,
// so a headless run that never needs them never pays for them.
class AudioClip {
 public:
  static constexpr int kDefaultSampleRate = 44100;
  using Renderer = std::function<std::vector<int16_t>()>;

  std::string name;
  int sampleRate = kDefaultSampleRate;
  int channels = 2;

  AudioClip() = default;
  AudioClip(std::string clipName, std::vector<int16_t> interleaved, int rate = kDefaultSampleRate,
            int channelCount = 2);
  // `render` must give `frames` frames; it runs once, on whichever thread asks first.
  AudioClip(std::string clipName, size_t frames, Renderer render, int rate = kDefaultSampleRate,
            int channelCount = 2);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // Frame after frame, channel after channel. Makes a deferred clip's samples first.
  const std::vector<int16_t>& Samples() const;
  bool IsRendered() const;

  size_t FrameCount() const { return frames_; }
  // Seconds of sound.
  double Length() const { return sampleRate > 0 ? double(frames_) / double(sampleRate) : 0.0; }

 private:
  size_t frames_ = 0;
  mutable std::vector<int16_t> samples_;
  mutable Renderer render_;
  mutable std::once_flag rendered_;
  mutable std::atomic<bool> ready_{true};
};

using ClipPtr = std::shared_ptr<const AudioClip>;

// Makes the samples of every deferred clip among `clips`, several at a time on worker
// threads; rendered clips are skipped.
void RenderAll(const std::vector<ClipPtr>& clips);

// A RIFF/WAVE file image of the clip (PCM, 16-bit), for listening to and measuring clips.
std::vector<uint8_t> EncodeWav(const AudioClip& clip);
// Writes EncodeWav(clip) to `path`; false when the file cannot be written.
bool WriteWavFile(const AudioClip& clip, const std::string& path);

}  // namespace engine::audio
