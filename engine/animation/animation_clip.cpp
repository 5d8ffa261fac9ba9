#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace engine::animation {

BoneTrack& AnimationClip::Track(const std::string& bone) {
  for (BoneTrack& t : tracks)
    if (t.bone == bone) return t;
  tracks.push_back(BoneTrack{bone, true, true, {}});
  return tracks.back();
}

float AnimationClip::ClipTime(double seconds) const {
  if (length <= 0.0f) return 0.0f;
  if (!loop) return float(std::min<double>(seconds, length));
  double t = std::fmod(seconds, double(length));
  if (t < 0.0) t += length;
  return float(t);
}

BonePose SampleTrack(const BoneTrack& track, float time) {
  size_t hint = 0;
  return SampleTrack(track, time, hint);
}

BonePose SampleTrack(const BoneTrack& track, float time, size_t& hint) {
  const auto& keys = track.keys;
  if (keys.empty()) return BonePose{};
  if (time <= keys.front().time) return {keys.front().position, keys.front().eulerDegrees};
  if (time >= keys.back().time) return {keys.back().position, keys.back().eulerDegrees};
  // The first key after `time` (keys are in time order), tried at the hint and the one
  // after it before searching.
  auto isAfter = [&](size_t i) { return keys[i - 1].time <= time && time < keys[i].time; };
  size_t after = hint;
  if (after < 1 || after >= keys.size() || !isAfter(after)) {
    if (after >= 1 && after + 1 < keys.size() && isAfter(after + 1)) {
      ++after;
    } else {
      after = size_t(std::upper_bound(keys.begin(), keys.end(), time,
                                      [](float t, const BoneKey& k) { return t < k.time; }) -
                     keys.begin());
    }
  }
  hint = after;
  const BoneKey& b = keys[after];
  const BoneKey& a = keys[after - 1];
  const float span = b.time - a.time;
  const float w = span > 0.0f ? (time - a.time) / span : 1.0f;
  return {glm::mix(a.position, b.position, w), glm::mix(a.eulerDegrees, b.eulerDegrees, w)};
}

}  // namespace engine::animation
