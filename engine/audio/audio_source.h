#pragma once
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"

namespace engine::audio {

class AudioSystem;

// Plays clips from its scene object. It has one main sound (Play) and any number of
// one-shots on top (PlayOneShot); Stop silences them all. Disabling or removing the
// source stops it. In a world without an AudioSystem it stays silent.
class AudioSource : public Component {
 public:
  ClipPtr clip;
  bool loop = false;  // read when Play starts the clip
  float volume = 1.0f;
  MixerGroup group = MixerGroup::EFFECTS;

  // Starts `clip` from the beginning, replacing the main sound.
  void Play();
  // Plays `oneShotClip` once on top of anything the source already plays.
  void PlayOneShot(const ClipPtr& oneShotClip, float volumeScale = 1.0f);
  void Stop();
  // Whether any sound of this source (main or one-shot) is still sounding.
  bool IsPlaying() const;
  // The name of `clip`, empty without one.
  std::string ClipName() const;

  void OnDisable() override;

 private:
  AudioSystem* System() const;
};

}  // namespace engine::audio
