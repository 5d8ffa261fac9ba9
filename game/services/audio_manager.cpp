#include "game/services/audio_manager.h"

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/services/audio_clips.h"
#include "game/services/stage_manager.h"

namespace game {

using engine::audio::AudioSource;

void AudioManager::Awake() {
  if (instance) {
    // A later scene's copy: the first service keeps serving; this one goes, but still
    // finishes its own set-up.
    Object().Destroy();
  } else {
    instance = this;
  }
  Object().DontDestroyOnLoad();
  const std::vector<AudioSource*> sources = Object().GetComponents<AudioSource>();
  for (size_t i = 0; i < soundSources.size(); ++i)
    soundSources[i] = i < sources.size() ? sources[i] : nullptr;
}

void AudioManager::Start() {
  if (!_AudioMixer) return;
  if (StageManager::BGMEnable != 0) {
    GetWorld().GetLog().Write("BGM OFF IN SM");
    _AudioMixer->SetFloat(kBGMVolume, kVolumeOff);
  } else {
    _AudioMixer->SetFloat(kBGMVolume, kVolumeOn);
  }
  _AudioMixer->SetFloat(kSEVolume, StageManager::SEEnable != 0 ? kVolumeOff : kVolumeOn);
}

void AudioManager::OnDestroy() {
  // The handle would answer null anyway; clearing it also covers the world itself going.
  if (instance.Get() == this) instance.Reset();
}

AudioSource* AudioManager::Source(int inputNumber) const {
  if (inputNumber < 0 || size_t(inputNumber) >= soundSources.size()) return nullptr;
  return soundSources[size_t(inputNumber)].Get();
}

void AudioManager::PlayBGM(int inputNumber, bool inputLoopFlag) {
  AudioSource* music = Source(BGMSourceNo);
  // A number without a clip changes nothing, rather than reading past the table.
  if (!music || inputNumber < 0 || size_t(inputNumber) >= _BGMAudioClip.size()) return;
  music->loop = inputLoopFlag;
  music->clip = _BGMAudioClip[size_t(inputNumber)];
  // Play replaces whatever the music source was playing, from the first sample.
  music->Play();
}

bool AudioManager::CheckPlayingBGM() {
  AudioSource* music = Source(BGMSourceNo);
  return music && music->IsPlaying();
}

std::string AudioManager::CheckPlayingBGMClip() {
  AudioSource* music = Source(BGMSourceNo);
  return music ? music->ClipName() : std::string();
}

void AudioManager::StopBGM() {
  if (AudioSource* music = Source(BGMSourceNo)) music->Stop();
}

void AudioManager::PlayButtonSE(int inputNumber) {
  AudioSource* button = Source(ButtonSESourceNo);
  if (!button || inputNumber < 0 || size_t(inputNumber) >= _ButtonSEAudioClip.size()) return;
  if (button->IsPlaying()) button->Stop();
  button->PlayOneShot(_ButtonSEAudioClip[size_t(inputNumber)]);
}

void AudioManager::PlaySound(int inputNumber) {
  if (AudioSource* source = Source(inputNumber)) source->PlayOneShot(source->clip);
}

void AudioManager::PlayOneSound(int inputNumber) {
  AudioSource* source = Source(inputNumber);
  if (!source) return;
  if (source->IsPlaying()) source->Stop();
  source->PlayOneShot(source->clip);
}

void ConfigureGameMixer(engine::audio::AudioMixer& inputMixer) {
  if (!inputMixer.HasParameter(AudioManager::kBGMVolume))
    inputMixer.ExposeParameter(AudioManager::kBGMVolume, engine::audio::MixerGroup::MUSIC);
  if (!inputMixer.HasParameter(AudioManager::kSEVolume))
    inputMixer.ExposeParameter(AudioManager::kSEVolume, engine::audio::MixerGroup::EFFECTS);
}

engine::GameObject* CreateAudioManagerObject(engine::World& inputWorld) {
  auto* system = inputWorld.TryGet<engine::audio::AudioSystem>();
  if (!system) system = &inputWorld.AddSubsystem<engine::audio::AudioSystem>(inputWorld);
  ConfigureGameMixer(system->Mixer());

  const AudioClipSet& clips = BuiltInAudioClips();
  // On a sound device this renders the effects (once); headless it costs nothing. A piece
  // of music is made when it is first played, in the background too: a scene that plays
  // none (a stage) never holds one it did not need.
  system->Preload(clips.Effects());
  // Built as one piece so the service wakes with all its sources in place.
  inputWorld.BeginBuild();
  engine::GameObject* object = inputWorld.CreateObject("Audio Manager");
  auto* manager = object->AddComponent<AudioManager>();
  manager->soundSources.assign(AudioClipSet::kSourceCount, nullptr);
  for (int i = 0; i < AudioClipSet::kSourceCount; ++i) {
    auto* source = object->AddComponent<AudioSource>();
    source->clip = clips.sources[size_t(i)];
    source->group = i == manager->BGMSourceNo ? engine::audio::MixerGroup::MUSIC
                                              : engine::audio::MixerGroup::EFFECTS;
  }
  manager->_BGMAudioClip.assign(clips.music.begin(), clips.music.end());
  manager->_ButtonSEAudioClip.assign(clips.buttons.begin(), clips.buttons.end());
  manager->_AudioMixer = &system->Mixer();
  inputWorld.EndBuild();
  return object;
}

}  // namespace game
