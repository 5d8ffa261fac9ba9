#pragma once
#include <array>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace game {

// Every clip of the sound service, synthesized in code: there are no audio files.
struct AudioClipSet {
  static constexpr int kSourceCount = 17;
  static constexpr int kMusicCount = 3;
  static constexpr int kButtonCount = 6;

  // The own clip of each sound source; 14 (music) and 15 (button sounds) have none,
  // they play the clip they are handed.
  std::array<engine::audio::ClipPtr, kSourceCount> sources;
  // 0 title intro (played once), 1 title and stage-select loop, 2 ending loop.
  std::array<engine::audio::ClipPtr, kMusicCount> music;
  std::array<engine::audio::ClipPtr, kButtonCount> buttons;

  std::vector<engine::audio::ClipPtr> All() const;
  // The sounds that answer what the player does (every clip but the music), which must be
  // ready before they are asked for.
  std::vector<engine::audio::ClipPtr> Effects() const;
};

// Writes the whole set anew. The clips are deferred: their samples are rendered on first
// use, or all at once by engine::audio::RenderAll (what a sound device's preload does).
AudioClipSet SynthesizeAudioClips();
// The set made once per process, on first use; every scene shares it.
const AudioClipSet& BuiltInAudioClips();

}  // namespace game
