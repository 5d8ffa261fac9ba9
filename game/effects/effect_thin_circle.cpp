/*
 * Init gives the ring its material and starts the growth; completion clears isTweenMoving, and the
 * following Update destroys the ring.
 */
#include "game/effects/effect_thin_circle.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

namespace game {

void EffectThinCircle::Init(const engine::render::MaterialPtr& inputMaterial) {
  // A configured renderer takes precedence over the one on the object.
  if (!_Renderer) _Renderer = Object().GetComponent<engine::render::Renderer>();
  if (_Renderer) _Renderer->SetSharedMaterial(inputMaterial);
  if (auto* tweens = GetWorld().TryGet<engine::tween::TweenSystem>()) {
    tweens->ScaleTo(Object(), kEndScale, kEndScale, kDuration,
                    engine::tween::OnComplete(this, &EffectThinCircle::OnCompleteHandler));
    isTweenMoving = true;
  } else {
    // With no tween to wait for, the next Update removes the ring.
    isTweenMoving = false;
  }
}

void EffectThinCircle::Update() {
  if (!isTweenMoving) Object().Destroy();
}

void EffectThinCircle::OnCompleteHandler() {
  isTweenMoving = false;
}

}  // namespace game
