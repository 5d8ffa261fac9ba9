#include "engine/audio/sdl_audio_backend.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/shared_library.h"
#include "engine/sdl/sdl_library.h"

namespace engine::audio {

namespace {

constexpr int kFrequency = AudioClip::kDefaultSampleRate;
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;
constexpr int kChunkFrames = 1024;

// SDL_mixer's functions the backend uses. The library is loaded when a sound device is
// first opened, so that a run without sound (headless, a machine without a sound card)
// never loads it, nor the codecs, synthesizers and sound-server clients it brings. The
// browser build has it linked in.
struct MixerApi {
  decltype(&Mix_OpenAudioDevice) openAudioDevice = nullptr;
  decltype(&Mix_QuerySpec) querySpec = nullptr;
  decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
  decltype(&Mix_HaltChannel) haltChannel = nullptr;
  decltype(&Mix_FreeChunk) freeChunk = nullptr;
  decltype(&Mix_CloseAudio) closeAudio = nullptr;
  decltype(&Mix_QuickLoad_RAW) quickLoadRaw = nullptr;
  decltype(&Mix_Playing) playing = nullptr;
  decltype(&Mix_Volume) volume = nullptr;
  decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;
  std::string problem;  // why it could not be loaded; empty when it was
};

#ifdef __EMSCRIPTEN__
MixerApi LoadMixer() {
  return MixerApi{&Mix_OpenAudioDevice,
                  &Mix_QuerySpec,
                  &Mix_AllocateChannels,
                  &Mix_HaltChannel,
                  &Mix_FreeChunk,
                  &Mix_CloseAudio,
                  &Mix_QuickLoad_RAW,
                  &Mix_Playing,
                  &Mix_Volume,
                  &Mix_PlayChannelTimed,
                  {}};
}
#else
MixerApi LoadMixer() {
  MixerApi api;
  SharedLibrary library("libSDL2_mixer-2.0.so.0");
  library.Find("Mix_OpenAudioDevice", api.openAudioDevice);
  library.Find("Mix_QuerySpec", api.querySpec);
  library.Find("Mix_AllocateChannels", api.allocateChannels);
  library.Find("Mix_HaltChannel", api.haltChannel);
  library.Find("Mix_FreeChunk", api.freeChunk);
  library.Find("Mix_CloseAudio", api.closeAudio);
  library.Find("Mix_QuickLoad_RAW", api.quickLoadRaw);
  library.Find("Mix_Playing", api.playing);
  library.Find("Mix_Volume", api.volume);
  library.Find("Mix_PlayChannelTimed", api.playChannelTimed);
  api.problem = library.Problem();
  return api;
}
#endif

// Loaded once, on first use.
const MixerApi& Mixer() {
  static const MixerApi api = LoadMixer();
  return api;
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& outError) {
  if (!sdl::Sdl().problem.empty() || !Mixer().problem.empty()) {
    outError = !sdl::Sdl().problem.empty() ? sdl::Sdl().problem : Mixer().problem;
    return nullptr;
  }
  if (sdl::Sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    outError = sdl::Sdl().SDL_GetError();
    return nullptr;
  }
  // No format changes allowed: SDL converts for the device, so clips can be handed over
  // as they are in the common case.
  if (Mixer().openAudioDevice(kFrequency, AUDIO_S16SYS, 2, kChunkFrames, nullptr, 0) != 0) {
    outError = sdl::Sdl().SDL_GetError();  // SDL_mixer reports through SDL
    sdl::Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0;
  uint16_t format = 0;
  int channels = 0;
  Mixer().querySpec(&frequency, &format, &channels);
  Mixer().allocateChannels(kInitialChannels);
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(frequency, format, channels));
}

SdlAudioBackend::SdlAudioBackend(int frequency, uint16_t format, int channels)
    : deviceFrequency_(frequency), deviceFormat_(format), deviceChannels_(channels) {
  channels_.resize(kInitialChannels);
}

SdlAudioBackend::~SdlAudioBackend() {
  FinishPreparing();
  Mixer().haltChannel(-1);
  for (auto& [clip, chunk] : chunks_) Mixer().freeChunk(chunk.chunk);
  chunks_.clear();
  Mixer().closeAudio();
  sdl::Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
    if (sdl::Sdl().SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, uint8_t(clip->channels), clip->sampleRate,
                                     deviceFormat_, uint8_t(deviceChannels_), deviceFrequency_) < 0)
      return nullptr;
    entry.bytes.resize(length * size_t(cvt.len_mult));
    std::memcpy(entry.bytes.data(), data, length);
    cvt.buf = entry.bytes.data();
    cvt.len = int(length);
    if (sdl::Sdl().SDL_ConvertAudio(&cvt) != 0) return nullptr;
    entry.bytes.resize(size_t(cvt.len_cvt));
    data = entry.bytes.data();
    length = entry.bytes.size();
  }
  if (length == 0) return nullptr;
  // The mixer only reads the samples; the cache entry owns them.
  entry.chunk = Mixer().quickLoadRaw(const_cast<uint8_t*>(data), uint32_t(length));
  if (!entry.chunk) return nullptr;
  Mix_Chunk* chunk = entry.chunk;
  chunks_.emplace(clip.get(), std::move(entry));
  return chunk;
}

int SdlAudioBackend::FreeChannel() {
  for (int i = 0; i < int(channels_.size()); ++i)
    if (!Mixer().playing(i)) return i;
  if (int(channels_.size()) >= kMaxChannels) return -1;
  const int first = int(channels_.size());
  const int count = std::min(kMaxChannels, first * 2);
  Mixer().allocateChannels(count);
  channels_.resize(size_t(count));
  return first;
}

void SdlAudioBackend::ApplyVolume(int channel) {
  const Channel& c = channels_[size_t(channel)];
  const float gain =
      std::clamp(c.volume * gains_[c.group == MixerGroup::MUSIC ? 0 : 1], 0.0f, 1.0f);
  Mixer().volume(channel, int(gain * float(MIX_MAX_VOLUME) + 0.5f));
}

void SdlAudioBackend::Play(const PlayRequest& request, const AudioMoment&) {
  if (!request.oneShot) {
    for (int i = 0; i < int(channels_.size()); ++i) {
      Channel& c = channels_[size_t(i)];
      if (c.source == request.source && c.main && Mixer().playing(i)) Mixer().haltChannel(i);
    }
    std::erase_if(waiting_,
                  [&](const PlayRequest& w) { return w.source == request.source && !w.oneShot; });
  }
  if (!request.clip) return;
  if (!request.clip->IsRendered()) {
    // Rendered in the background, by the preparation under way or by one of its own.
    waiting_.push_back(request);
    if (!preparing_) Prepare({request.clip});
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
  Mixer().playChannelTimed(channel, chunk, (request.loop && !request.oneShot) ? -1 : 0, -1);
}

void SdlAudioBackend::Stop(SourceKey source, const AudioMoment&) {
  std::erase_if(waiting_, [&](const PlayRequest& w) { return w.source == source; });
  for (int i = 0; i < int(channels_.size()); ++i)
    if (channels_[size_t(i)].source == source && Mixer().playing(i)) Mixer().haltChannel(i);
}

bool SdlAudioBackend::IsPlaying(SourceKey source, const AudioMoment&) const {
  for (const PlayRequest& w : waiting_)
    if (w.source == source) return true;
  return ChannelsPlaying(source) > 0;
}

int SdlAudioBackend::ChannelsPlaying(SourceKey source) const {
  int count = 0;
  for (int i = 0; i < int(channels_.size()); ++i)
    if (channels_[size_t(i)].source == source && Mixer().playing(i)) ++count;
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
  // In the order they were asked for. A clip the last preparation did not cover goes to
  // a new one, in the background too.
  std::vector<PlayRequest> ready;
  std::vector<ClipPtr> unrendered;
  const bool busy = preparing_;
  std::erase_if(waiting_, [&](const PlayRequest& w) {
    if (w.clip->IsRendered()) {
      ready.push_back(w);
      return true;
    }
    if (!busy) unrendered.push_back(w.clip);
    return false;
  });
  if (!unrendered.empty()) Prepare(unrendered);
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
