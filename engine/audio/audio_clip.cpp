/*
 * Holds 16-bit PCM clips whose samples are either given at construction or made by a renderer on
 * the first Samples call. A once flag lets one thread run the renderer while others asking for the
 * same clip wait, and an atomic flag lets callers poll without triggering it. RenderAll spreads
 * those first calls over several threads. EncodeWav also goes through Samples, so writing a
 * deferred clip renders it.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <fstream>
#include <thread>

namespace engine::audio {

namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

}  // namespace

// Members are initialised in the order the class declares them, frames_ before samples_, so the
// size is read before the vector is moved from. 2000 values in 2 channels give 1000 frames; a
// trailing partial frame is not counted.
AudioClip::AudioClip(std::string clipName, std::vector<int16_t> interleaved, int rate,
                     int channelCount)
    : name(std::move(clipName)),
      sampleRate(rate),
      channels(channelCount),
      frames_(channelCount > 0 ? interleaved.size() / size_t(channelCount) : 0),
      samples_(std::move(interleaved)) {}

AudioClip::AudioClip(std::string clipName, size_t frames, Renderer render, int rate,
                     int channelCount)
    : name(std::move(clipName)),
      sampleRate(rate),
      channels(channelCount),
      frames_(frames),
      render_(std::move(render)),
      ready_(false) {}

const std::vector<int16_t>& AudioClip::Samples() const {
  // If the renderer throws, the flag stays unset and render_ is kept, so the next call tries
  // again.
  std::call_once(rendered_, [this] {
    if (!render_) return;
    samples_ = render_();
    render_ = nullptr;
    // The length was promised up front; hold to it whatever the renderer gave.
    samples_.resize(frames_ * size_t(std::max(channels, 0)), 0);
    // Set last, so a thread that sees IsRendered() true can read finished samples.
    ready_ = true;
  });
  return samples_;
}

bool AudioClip::IsRendered() const {
  return ready_;
}

void RenderAll(const std::vector<ClipPtr>& clips) {
  std::vector<const AudioClip*> pending;
  for (const ClipPtr& c : clips)
    if (c && !c->IsRendered()) pending.push_back(c.get());
  if (pending.empty()) return;
  // Longest first, so the long pieces do not end up last on one worker.
  std::sort(pending.begin(), pending.end(), [](const AudioClip* a, const AudioClip* b) {
    return a->FrameCount() > b->FrameCount();
  });
  // Each increment hands one index to one thread, so a thread that finishes early takes the next
  // clip. A clip listed twice is still rendered once, through its once flag.
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < pending.size(); i = next++) pending[i]->Samples();
  };
#ifdef __EMSCRIPTEN__
  // A page without cross-origin isolation cannot start threads: render them one by one.
  const size_t workers = 1;
#else
  // No more workers than clips, and at most 8: three clips on 16 cores get 3. hardware_concurrency
  // may return 0, which becomes 1.
  const size_t workers = std::min<size_t>(
      pending.size(), std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8));
#endif
  std::vector<std::thread> threads;
  // Counts from 1 because the calling thread is a worker too.
  for (size_t w = 1; w < workers; ++w) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
}

std::vector<uint8_t> EncodeWav(const AudioClip& clip) {
  const std::vector<int16_t>& samples = clip.Samples();
  const uint32_t dataBytes = uint32_t(samples.size() * sizeof(int16_t));
  const uint16_t channels = uint16_t(clip.channels);
  const uint32_t rate = uint32_t(clip.sampleRate);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The header is 44 bytes, and this size leaves out the 8 of the tag and the size itself.
  PutU32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, channels);
  PutU32(out, rate);
  // Bytes per second: 44100 Hz in stereo gives 176400.
  PutU32(out, rate * channels * 2);
  PutU16(out, uint16_t(channels * 2));
  PutU16(out, 16);
  PutTag(out, "data");
  PutU32(out, dataBytes);
  // WAVE is little-endian whatever the host is.
  for (int16_t s : samples) PutU16(out, uint16_t(s));
  return out;
}

bool WriteWavFile(const AudioClip& clip, const std::string& path) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  const std::vector<uint8_t> bytes = EncodeWav(clip);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(file);
}

}  // namespace engine::audio
