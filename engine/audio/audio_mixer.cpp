/*
 * Keeps one decibel level per group and reaches it through named parameters. Two names exposed for
 * the same group therefore read and write the same level. SetFloat stores the clamped level before
 * it tells the listener, which receives decibels rather than a gain.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

const char* MixerGroupName(MixerGroup group) {
  return group == MixerGroup::MUSIC ? "music" : "effects";
}

float AudioMixer::DecibelsToGain(float decibels) {
  if (!(decibels > kSilenceDecibels)) return 0.0f;  // NaN is silence too
  // -20 dB gives 0.1, and anything above 20 dB is held at a gain of 10.
  return std::pow(10.0f, std::min(decibels, kMaxDecibels) / 20.0f);
}

void AudioMixer::ExposeParameter(const std::string& name, MixerGroup group) {
  parameters_[name] = group;
}

bool AudioMixer::HasParameter(const std::string& name) const {
  return parameters_.count(name) != 0;
}

bool AudioMixer::SetFloat(const std::string& name, float decibels) {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) return false;
  // Done first because clamp's comparisons are false for NaN and would let it through.
  if (std::isnan(decibels)) decibels = kSilenceDecibels;
  decibels = std::clamp(decibels, kSilenceDecibels, kMaxDecibels);
  groupDecibels_[Index(it->second)] = decibels;
  if (listener_) listener_(name, it->second, decibels);
  return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& outDecibels) const {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) return false;
  outDecibels = groupDecibels_[Index(it->second)];
  return true;
}

}  // namespace engine::audio
