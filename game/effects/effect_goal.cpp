/*
 * Adds up game time and, whenever timeOut is reached, releases one ripple at its own position. The
 * running index picks the material, the speed and the kind of ripple: 0 to 7 repaint the
 * background, 8 is the final one. After that release the object destroys itself.
 */
#include "game/effects/effect_goal.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/effects/effect_circle.h"
#include "game/effects/effect_circle_goal_last.h"

namespace game {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kRippleDepth = 0.19f;
// Gives every colour ripple its own depth, from 0.19 for the first to 0.1886 for the eighth.
constexpr float kRippleDepthStep = 0.0002f;
constexpr float kFinalDepth = -0.99f;
}  // namespace

float EffectGoal::SpreadSpeedOf(int inputK) {
  // Release 0 grows for 0.8 s, release 8 for 4 s.
  return 1.25f - std::sin(float(inputK) * kPi / 16.0f);
}

void EffectGoal::Update() {
  timeElapsed += GetTime().deltaTime;
  if (timeElapsed < timeOut) return;

  const int k = colorIndex;
  const glm::vec3 at = GetTransform().Position();
  engine::render::MaterialPtr material =
      size_t(k) < materialColor.size() ? materialColor[size_t(k)] : nullptr;
  engine::World& world = GetWorld();
  if (k < kColorRipples) {
    if (_EffectCircle) {
      engine::GameObject* ripple = _EffectCircle.Instantiate(
          world, {at.x, at.y, kRippleDepth - kRippleDepthStep * float(k)});
      if (auto* circle = ripple->GetComponent<EffectCircle>())
        circle->Init(material, SpreadSpeedOf(k));
    }
  } else if (_EffectCircleGoalLast) {
    engine::GameObject* ripple =
        _EffectCircleGoalLast.Instantiate(world, {at.x, at.y, kFinalDepth});
    if (auto* last = ripple->GetComponent<EffectCircleGoalLast>())
      last->Init(material, SpreadSpeedOf(k));
  }

  // Advances even when a template is not configured, so the sequence still ends.
  colorIndex = k + 1;
  if (colorIndex >= kColorRipples + 1) Object().Destroy();
  timeElapsed = 0.0f;
}

}  // namespace game
