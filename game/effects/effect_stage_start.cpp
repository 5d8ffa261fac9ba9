/*
 * Awake shows the cover, Start sets the mask growing, and Update destroys the object as soon as no
 * tween is marked as running.
 */
#include "game/effects/effect_stage_start.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

namespace game {

void EffectStageStart::Awake() {
  if (auto* cover = _CoverRenderer.Get()) cover->SetEnabled(true);
}

void EffectStageStart::Start() {
  engine::GameObject* mask = _CircleSpriteMask.Get();
  auto* tweens = GetWorld().TryGet<engine::tween::TweenSystem>();
  if (!mask || !tweens) return;  // nothing to grow: removed in the first frame
  tweens->ScaleTo(*mask, kMaskScale, kMaskScale, kGrowSeconds,
                  engine::tween::OnComplete(this, &EffectStageStart::OnCompleteHandler));
  // Must be set before the first Update, which would otherwise remove the effect before the mask
  // has grown.
  isTweenMoving = true;
}

void EffectStageStart::Update() {
  if (!isTweenMoving) Object().Destroy();
}

}  // namespace game
