#pragma once
#include <cstddef>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine::animation {

// One key of a bone track: the bone's local position and rotation (Euler degrees, the
// transform's convention) at `time` seconds into the clip.
struct BoneKey {
  float time = 0.0f;
  glm::vec3 position{0.0f};
  glm::vec3 eulerDegrees{0.0f};
};

// A bone's local pose.
struct BonePose {
  glm::vec3 position{0.0f};
  glm::vec3 eulerDegrees{0.0f};
};

// The keys of one bone, found by name among the animated object's descendants. Keys are in
// time order; between two keys position and each Euler angle are interpolated linearly,
// as authored (an angle going from 350 to 10 turns the long way: key it as 370); before
// the first and after the last key the pose holds. Euler curves keep the bones' own
// rotation form, so playing a clip never converts rotations back and forth.
struct BoneTrack {
  std::string bone;
  bool animatePosition = true;
  bool animateRotation = true;
  std::vector<BoneKey> keys;
};

// Bone tracks over `length` seconds. A looping clip wraps its time, so its last key should
// equal its first.
struct AnimationClip {
  std::string name;
  float length = 1.0f;
  bool loop = true;
  std::vector<BoneTrack> tracks;

  // The track of `bone`, made when missing.
  BoneTrack& Track(const std::string& bone);
  // Seconds into the clip for `seconds` of play: wrapped when looping, else held at the end.
  float ClipTime(double seconds) const;
};

// Where a time falls among keys: `weight` of the way from keys[before] to keys[after]
// (the same key twice where the pose holds, before the first key or after the last).
struct KeySpan {
  size_t before = 0;
  size_t after = 0;
  float weight = 0.0f;
};
// The span of `time` among `keys` (not empty); `hint` as for SampleTrack.
KeySpan FindKeySpan(const std::vector<BoneKey>& keys, float time, size_t& hint);
// The pose over a span of `keys` (inline: the animator calls it for every bone, every frame).
inline BonePose PoseAt(const std::vector<BoneKey>& keys, const KeySpan& span) {
  const BoneKey& a = keys[span.before];
  if (span.before == span.after) return {a.position, a.eulerDegrees};
  const BoneKey& b = keys[span.after];
  return {glm::mix(a.position, b.position, span.weight),
          glm::mix(a.eulerDegrees, b.eulerDegrees, span.weight)};
}
// Whether every track has keys at the same times as the first: then one span serves all.
bool TracksShareKeyTimes(const AnimationClip& clip);

// A track's pose at `time` (seconds into the clip, already wrapped or clamped).
BonePose SampleTrack(const BoneTrack& track, float time);
// The same pose; `hint` remembers the key reached, so a player sampling one track as time
// runs on finds its keys without a search (any value is a valid hint).
BonePose SampleTrack(const BoneTrack& track, float time, size_t& hint);

}  // namespace engine::animation
