/*
 * Turns play time into a bone's pose: ClipTime wraps or holds the seconds, FindKeySpan finds the
 * keys around that time, and SampleTrack hands the span to PoseAt to be mixed. The search hint
 * belongs to the caller, so sampling keeps no state of its own.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace engine::animation {

// Adding a track can move the others in memory, so a reference from an earlier call may dangle
// after a call that adds one.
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
  // fmod keeps the sign of its first argument: -0.25 s in a 1 s clip becomes 0.75.
  if (t < 0.0) t += length;
  return float(t);
}

BonePose SampleTrack(const BoneTrack& track, float time) {
  size_t hint = 0;
  return SampleTrack(track, time, hint);
}

KeySpan FindKeySpan(const std::vector<BoneKey>& keys, float time, size_t& hint) {
  const size_t last = keys.size() - 1;
  if (time <= keys.front().time) return {0, 0, 0.0f};
  if (time >= keys.back().time) return {last, last, 0.0f};
  // The first key after `time` (keys are in time order), tried at the hint and the one
  // after it before searching.
  auto isAfter = [&](size_t i) { return keys[i - 1].time <= time && time < keys[i].time; };
  size_t after = hint;
  // Any hint is checked before use. With keys at 0, 1 and 2 and hint 1, time 1.5 fails at 1, fits
  // at 2 and gives weight 0.5.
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
  const float span = keys[after].time - keys[after - 1].time;
  return {after - 1, after, span > 0.0f ? (time - keys[after - 1].time) / span : 1.0f};
}

bool TracksShareKeyTimes(const AnimationClip& clip) {
  if (clip.tracks.empty()) return true;
  const std::vector<BoneKey>& first = clip.tracks.front().keys;
  for (const BoneTrack& track : clip.tracks) {
    if (track.keys.size() != first.size()) return false;
    for (size_t i = 0; i < first.size(); ++i)
      if (!(track.keys[i].time == first[i].time)) return false;
  }
  return true;
}

BonePose SampleTrack(const BoneTrack& track, float time, size_t& hint) {
  if (track.keys.empty()) return BonePose{};
  return PoseAt(track.keys, FindKeySpan(track.keys, time, hint));
}

}  // namespace engine::animation
