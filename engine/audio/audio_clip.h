#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

// A piece of sound held in memory: interleaved signed 16-bit PCM. Clips are shared and
// never change once made, so sources and backends can hold them without copying.
struct AudioClip {
  static constexpr int kDefaultSampleRate = 44100;

  std::string name;
  int sampleRate = kDefaultSampleRate;
  int channels = 2;
  std::vector<int16_t> samples;  // frame after frame, channel after channel

  size_t FrameCount() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
  // Seconds of sound.
  double Length() const {
    return sampleRate > 0 ? double(FrameCount()) / double(sampleRate) : 0.0;
  }
};

using ClipPtr = std::shared_ptr<const AudioClip>;

// A RIFF/WAVE file image of the clip (PCM, 16-bit), for listening to and measuring clips.
std::vector<uint8_t> EncodeWav(const AudioClip& clip);
// Writes EncodeWav(clip) to `path`; false when the file cannot be written.
bool WriteWavFile(const AudioClip& clip, const std::string& path);

}  // namespace engine::audio
