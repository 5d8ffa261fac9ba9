#pragma once
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

// The game's sound service. One copy survives scene loads and plays every piece of music
// and every sound effect through the numbered audio sources on its own scene object;
// callers reach it through `instance` and ask for music n, button sound n or sound n.
//
// Sources: 0-7 colour sounds, 8 stage start, 9 a walker dies, 10 a walker reaches the
// goal, 11 a star threshold, 12 stage clear, 13 landing after a long fall, 14 music,
// 15 button sounds, 16 title tap.
class AudioManager : public engine::Component {
 public:
  // The mixer's exposed volume parameters, in decibels.
  static constexpr const char* kBGMVolume = "BGMVol";
  static constexpr const char* kSEVolume = "SEVol";
  static constexpr float kVolumeOn = 0.0f;
  static constexpr float kVolumeOff = engine::audio::AudioMixer::kSilenceDecibels;

  static inline engine::Ref<AudioManager> instance;

  // Its length is set by the scene configuration; Awake fills it from the audio sources
  // on this object, in their order.
  std::vector<engine::Ref<engine::audio::AudioSource>> soundSources =
      std::vector<engine::Ref<engine::audio::AudioSource>>(17);
  std::vector<engine::audio::ClipPtr> _BGMAudioClip;
  std::vector<engine::audio::ClipPtr> _ButtonSEAudioClip;
  engine::audio::AudioMixer* _AudioMixer = nullptr;
  int BGMSourceNo = 14;
  int ButtonSESourceNo = 15;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void PlayBGM(int inputNumber, bool inputLoopFlag);
  bool CheckPlayingBGM();
  std::string CheckPlayingBGMClip();
  void StopBGM();
  void PlayButtonSE(int inputNumber);
  void PlaySound(int inputNumber);
  void PlayOneSound(int inputNumber);

 private:
  // The source of that number, or null for a number without one.
  engine::audio::AudioSource* Source(int inputNumber) const;
};

// Gives a mixer the service's two exposed parameters: "BGMVol" for music, "SEVol" for
// everything else. Safe to call again.
void ConfigureGameMixer(engine::audio::AudioMixer& inputMixer);

// Builds the service's scene object "Audio Manager" in the world: 17 audio sources with
// their clips (14 routed to music, the rest to effects), the music and button clips, and
// the world's mixer, configured. Adds a null-backend AudioSystem if the world has none.
engine::GameObject* CreateAudioManagerObject(engine::World& inputWorld);

}  // namespace game
