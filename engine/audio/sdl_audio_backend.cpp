#include "engine/audio/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"

namespace engine::audio {

namespace {

constexpr int kFrequency = AudioClip::kDefaultSampleRate;
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;
constexpr int kChunkFrames = 1024;

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& outError) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    outError = SDL_GetError();
    return nullptr;
  }
  // No format changes allowed: SDL converts for the device, so clips can be handed over
  // as they are in the common case.
  if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, 2, kChunkFrames, nullptr, 0) != 0) {
    outError = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0;
  uint16_t format = 0;
  int channels = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  Mix_AllocateChannels(kInitialChannels);
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(frequency, format, channels));
}

SdlAudioBackend::SdlAudioBackend(int frequency, uint16_t format, int channels)
    : deviceFrequency_(frequency), deviceFormat_(format), deviceChannels_(channels) {
  channels_.resize(kInitialChannels);
}

SdlAudioBackend::~SdlAudioBackend() {
  FinishPreparing();
  Mix_HaltChannel(-1);
  for (auto& [clip, chunk] : chunks_) Mix_FreeChunk(chunk.chunk);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const ClipPtr& clip) {
  auto it = chunks_.find(clip.get());
  if (it != chunks_.end()) return it->second.chunk;

  Chunk entry;
  entry.clip = clip;
  const std::vector<int16_t>& samples = clip->Samples();
  const uint8_t* data = reinterpret_cast<const uint8_t*>(samples.data());
  size_t length = samples.size() * sizeof(int16_t);
  if (clip->sampleRate != deviceFrequency_ || clip->channels != deviceChannels_ ||
      deviceFormat_ != AUDIO_S16SYS) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, uint8_t(clip->channels), clip->sampleRate,
                          deviceFormat_, uint8_t(deviceChannels_), deviceFrequency_) < 0)
      return nullptr;
    entry.bytes.resize(length * size_t(cvt.len_mult));
    std::memcpy(entry.bytes.data(), data, length);
    cvt.buf = entry.bytes.data();
    cvt.len = int(length);
    if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
    entry.bytes.resize(size_t(cvt.len_cvt));
    data = entry.bytes.data();
    length = entry.bytes.size();
  }
  if (length == 0) return nullptr;
  // The mixer only reads the samples; the cache entry owns them.
  entry.chunk = Mix_QuickLoad_RAW(const_cast<uint8_t*>(data), uint32_t(length));
  if (!entry.chunk) return nullptr;
  Mix_Chunk* chunk = entry.chunk;
  chunks_.emplace(clip.get(), std::move(entry));
  return chunk;
}

int SdlAudioBackend::FreeChannel() {
  for (int i = 0; i < int(channels_.size()); ++i)
    if (!Mix_Playing(i)) return i;
  if (int(channels_.size()) >= kMaxChannels) return -1;
  const int first = int(channels_.size());
  const int count = std::min(kMaxChannels, first * 2);
  Mix_AllocateChannels(count);
  channels_.resize(size_t(count));
  return first;
}

void SdlAudioBackend::ApplyVolume(int channel) {
  const Channel& c = channels_[size_t(channel)];
  const float gain =
      std::clamp(c.volume * gains_[c.group == MixerGroup::MUSIC ? 0 : 1], 0.0f, 1.0f);
  Mix_Volume(channel, int(gain * float(MIX_MAX_VOLUME) + 0.5f));
}

void SdlAudioBackend::Play(const PlayRequest& request, const AudioMoment&) {
  if (!request.oneShot) {
    for (int i = 0; i < int(channels_.size()); ++i) {
      Channel& c = channels_[size_t(i)];
      if (c.source == request.source && c.main && Mix_Playing(i)) Mix_HaltChannel(i);
    }
    std::erase_if(waiting_,
                  [&](const PlayRequest& w) { return w.source == request.source && !w.oneShot; });
  }
  if (!request.clip) return;
  if (!request.clip->IsRendered() && preparing_) {
    waiting_.push_back(request);
    return;
  }
  Start(request);
}

void SdlAudioBackend::Start(const PlayRequest& request) {
  Mix_Chunk* chunk = ChunkFor(request.clip);
  if (!chunk) return;
  const int channel = FreeChannel();
  if (channel < 0) return;  // every channel busy: this sound is dropped
  Channel& c = channels_[size_t(channel)];
  c.source = request.source;
  c.main = !request.oneShot;
  c.group = request.group;
  c.volume = request.volume;
  ApplyVolume(channel);
  Mix_PlayChannel(channel, chunk, (request.loop && !request.oneShot) ? -1 : 0);
}

void SdlAudioBackend::Stop(SourceKey source, const AudioMoment&) {
  std::erase_if(waiting_, [&](const PlayRequest& w) { return w.source == source; });
  for (int i = 0; i < int(channels_.size()); ++i)
    if (channels_[size_t(i)].source == source && Mix_Playing(i)) Mix_HaltChannel(i);
}

bool SdlAudioBackend::IsPlaying(SourceKey source, const AudioMoment&) const {
  for (const PlayRequest& w : waiting_)
    if (w.source == source) return true;
  return ChannelsPlaying(source) > 0;
}

int SdlAudioBackend::ChannelsPlaying(SourceKey source) const {
  int count = 0;
  for (int i = 0; i < int(channels_.size()); ++i)
    if (channels_[size_t(i)].source == source && Mix_Playing(i)) ++count;
  return count;
}

void SdlAudioBackend::SetGroupGain(MixerGroup group, float gain, const std::string&, float,
                                   const AudioMoment&) {
  gains_[group == MixerGroup::MUSIC ? 0 : 1] = gain;
  for (int i = 0; i < int(channels_.size()); ++i)
    if (channels_[size_t(i)].group == group) ApplyVolume(i);
}

void SdlAudioBackend::Prepare(const std::vector<ClipPtr>& clips) {
  FinishPreparing();
#ifdef __EMSCRIPTEN__
  // A page without cross-origin isolation cannot start threads: the clips are rendered
  // one a frame instead, those that plays wait for first.
  for (const ClipPtr& clip : clips)
    if (clip && !clip->IsRendered()) queued_.push_back(clip);
  preparing_ = !queued_.empty();
#else
  preparing_ = true;
  preparer_ = std::thread([this, clips] {
    RenderAll(clips);
    preparing_ = false;
  });
#endif
}

void SdlAudioBackend::FinishPreparing() {
  if (preparer_.joinable()) preparer_.join();
  for (const ClipPtr& clip : queued_) clip->Samples();
  queued_.clear();
  preparing_ = false;
}

void SdlAudioBackend::RenderNextQueued() {
  if (queued_.empty()) return;
  auto next = queued_.begin();
  for (const PlayRequest& w : waiting_) {
    auto it = std::find(queued_.begin(), queued_.end(), w.clip);
    if (it != queued_.end()) {
      next = it;
      break;
    }
  }
  (*next)->Samples();
  queued_.erase(next);
  preparing_ = !queued_.empty();
}

void SdlAudioBackend::Update(const AudioMoment&) {
  RenderNextQueued();
  if (waiting_.empty()) return;
  // In the order they were asked for; a clip nobody is rendering is rendered here.
  std::vector<PlayRequest> ready;
  std::erase_if(waiting_, [&](const PlayRequest& w) {
    if (!w.clip->IsRendered() && preparing_) return false;
    ready.push_back(w);
    return true;
  });
  for (const PlayRequest& request : ready) Start(request);
}

namespace {

// Whether this machine could have a sound device at all. Probing for one where there is
// none (a server, CI, a virtual display) costs a tenth of a second and fills the terminal
// with the sound library's complaints, so such a machine is told apart first: no sound
// card nodes and no sound server to talk to.
bool MaySoundAnywhere() {
  namespace fs = std::filesystem;
  std::error_code ignored;
  if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) return true;
  if (fs::exists("/dev/snd", ignored)) return true;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
    const fs::path dir(runtime);
    for (const char* socket : {"pulse/native", "pipewire-0"})
      if (fs::exists(dir / socket, ignored)) return true;
  }
#ifndef __linux__
  return true;
#else
  return false;
#endif
}

}  // namespace

std::unique_ptr<AudioBackend> CreateAudioBackend(Log& log) {
  std::string error;
  if (!MaySoundAnywhere()) {
    log.Write("Audio: no sound card or sound server on this machine; the game runs silently");
    return std::make_unique<NullAudioBackend>();
  }
  if (auto sdl = SdlAudioBackend::Open(error)) return sdl;
  log.Write("Audio: no sound device (" + error + "); the game runs silently");
  return std::make_unique<NullAudioBackend>();
}

}  // namespace engine::audio
