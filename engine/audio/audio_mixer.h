#pragma once
#include <array>
#include <functional>
#include <map>
#include <string>

namespace engine::audio {

// Every source plays through one of the mixer's two groups.
enum class MixerGroup { MUSIC, EFFECTS };
constexpr int kMixerGroupCount = 2;
const char* MixerGroupName(MixerGroup group);

// The mixer: a volume per group, set through named parameters in decibels. Which names
// exist is the game's configuration (ExposeParameter); the engine only knows the groups.
class AudioMixer {
 public:
  // At or below this level a group is silent (gain 0), not merely quiet.
  static constexpr float kSilenceDecibels = -80.0f;
  static constexpr float kMaxDecibels = 20.0f;

  // gain = 10^(dB/20); kSilenceDecibels and below give exactly 0.
  static float DecibelsToGain(float decibels);

  // Names a parameter that sets the volume of `group`; it starts at 0 dB. Exposing a
  // name again re-routes it and keeps its value.
  void ExposeParameter(const std::string& name, MixerGroup group);
  bool HasParameter(const std::string& name) const;

  // Sets an exposed parameter (clamped to kSilenceDecibels..kMaxDecibels); false, and
  // nothing changes, for a name that is not exposed.
  bool SetFloat(const std::string& name, float decibels);
  // The parameter's value in decibels; false for a name that is not exposed.
  bool GetFloat(const std::string& name, float& outDecibels) const;

  float GroupDecibels(MixerGroup group) const { return groupDecibels_[Index(group)]; }
  float GroupGain(MixerGroup group) const { return DecibelsToGain(GroupDecibels(group)); }

  // Told about every SetFloat that reached a parameter (the audio system forwards it to
  // the backend).
  using Listener = std::function<void(const std::string& name, MixerGroup group, float decibels)>;
  void SetListener(Listener listener) { listener_ = std::move(listener); }

 private:
  static int Index(MixerGroup group) { return group == MixerGroup::MUSIC ? 0 : 1; }

  std::map<std::string, MixerGroup> parameters_;
  std::array<float, kMixerGroupCount> groupDecibels_{0.0f, 0.0f};
  Listener listener_;
};

}  // namespace engine::audio
