#pragma once
#include "engine/core/component.h"

namespace game {

// The push of a walker's burst: once, before its first frame, every debris piece near the
// effect gets one outward shove, strongest near the centre, which lies below the effect
// (at the dying walker's own position).
class EffectExplosionForce : public engine::Component {
 public:
  static constexpr float kCenterDrop = 0.75f;
  static constexpr float kRadius = 5.0f;
  static constexpr float kStrength = 30000.0f;
  static constexpr const char* kDebrisTag = "Exploded Collider";

  void Start() override { ExplosionForce(); }
  void ExplosionForce();
};

}  // namespace game
