/*
 * Init hands the ripple its material and starts the growth, whose completion handler clears
 * isTweenMoving. The next Update finds the flag cleared, passes the material on to the background
 * and destroys the object. The flag starts out false, so a ripple that reaches Update without Init
 * is removed at once.
 */
#include "game/effects/effect_circle.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

namespace game {

engine::render::Renderer* EffectCircle::OwnRenderer() {
  if (!_Renderer) _Renderer = Object().GetComponent<engine::render::Renderer>();
  return _Renderer.Get();
}

void EffectCircle::Init(const engine::render::MaterialPtr& inputMaterial, float inputSpreadSpeed) {
  engine::World& world = GetWorld();
  if (engine::GameObject* quad = world.Find("BG Quad"))
    _BGQuadRenderer = quad->GetComponent<engine::render::Renderer>();
  if (engine::render::Renderer* renderer = OwnRenderer())
    renderer->SetSharedMaterial(inputMaterial);
  // A speed of 0.5 makes the growth last 2 s.
  spreadSpeed = inputSpreadSpeed;
  // A speed of zero or less would never finish growing and never repaint: it grows at once.
  const float duration = spreadSpeed > 0.0f ? 1.0f / spreadSpeed : 0.0f;
  if (auto* tweens = world.TryGet<engine::tween::TweenSystem>()) {
    tweens->ScaleTo(Object(), kEndScale, kEndScale, duration,
                    engine::tween::OnComplete(this, &EffectCircle::OnCompleteHandler));
    isTweenMoving = true;
  } else {
    isTweenMoving = false;  // nothing would ever finish the growth
  }
}

void EffectCircle::Update() {
  if (isTweenMoving) return;
  engine::render::Renderer* renderer = OwnRenderer();
  // Without a background quad the repaint is skipped, but the ripple still goes.
  if (_BGQuadRenderer && renderer) _BGQuadRenderer->SetSharedMaterial(renderer->SharedMaterial());
  Object().Destroy();
}

void EffectCircle::OnCompleteHandler() {
  isTweenMoving = false;
}

}  // namespace game
