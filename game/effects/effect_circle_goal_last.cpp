/*
 * Init colours the ripple and starts its growth; completion clears isTweenMoving, and the next
 * Update creates the white cover and destroys the ripple.
 */
#include "game/effects/effect_circle_goal_last.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

namespace game {

namespace {
constexpr float kFinalScale = 4.0f;
}  // namespace

void EffectCircleGoalLast::Init(engine::render::MaterialPtr inputMaterial, float inputSpreadSpeed) {
  if (auto* renderer = _Renderer.Get()) renderer->SetSharedMaterial(std::move(inputMaterial));
  spreadSpeed = inputSpreadSpeed;
  // The speed must be above zero, as its reciprocal is the duration: 0.25 gives 4 s.
  GetWorld().Get<engine::tween::TweenSystem>().ScaleTo(
      Object(), kFinalScale, kFinalScale, 1.0f / spreadSpeed,
      engine::tween::OnComplete(this, &EffectCircleGoalLast::OnCompleteHandler));
  isTweenMoving = true;
}

void EffectCircleGoalLast::OnCompleteHandler() {
  isTweenMoving = false;
}

void EffectCircleGoalLast::Update() {
  if (isTweenMoving) return;
  // Placed at a fixed point, not where the ripple is.
  if (_EffectWhiteSprite) _EffectWhiteSprite.Instantiate(GetWorld(), {0.0f, 0.0f, -1.0f});
  Object().Destroy();
}

}  // namespace game
