#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_template.h"
#include "engine/render/material.h"

namespace game {

// The goal celebration's releaser: nine ripples from the goal one after the other, one
// per colour and each slower than the one before; eight colour ripples that repaint the
// background in turn, then the final one. It removes itself after the ninth.
class EffectGoal : public engine::Component {
 public:
  static constexpr int kColorRipples = 8;

  engine::ObjectTemplate _EffectCircle;
  engine::ObjectTemplate _EffectCircleGoalLast;
  std::vector<engine::render::MaterialPtr> materialColor;  // entries 0..8 are used
  float timeElapsed = 0.0f;
  float timeOut = 0.1f;
  int colorIndex = 0;

  void Update() override;

  // Growth speed of release k: 1.25 - sin(k pi / 16), from 1.25 down to 0.25.
  static float SpreadSpeedOf(int inputK);
};

}  // namespace game
