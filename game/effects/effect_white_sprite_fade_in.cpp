/*
 * Raises the sprite's alpha each frame until it reaches 1, then leaves it alone.
 */
#include "game/effects/effect_white_sprite_fade_in.h"

#include <algorithm>

#include "engine/core/time.h"

namespace game {

void EffectWhiteSpriteFadeIn::Update() {
  if (isEnded) return;
  auto* sprite = _SpriteRenderer.Get();
  if (!sprite) return;
  const engine::Time& time = GetTime();
  // At triple speed 1.5 would become 4.5 per real second, so the limit of 3 applies.
  float alpha =
      sprite->color.a + std::min(Speed * time.deltaTime, kFastestRise * time.unscaledDeltaTime);
  if (alpha >= 1.0f) {
    alpha = 1.0f;
    isEnded = true;
  }
  sprite->color.a = alpha;
}

}  // namespace game
