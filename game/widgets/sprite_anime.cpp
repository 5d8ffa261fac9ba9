/*
 * Hands the pictures of the inherited animation to the sprite renderer on the same object.
 */
#include "game/widgets/sprite_anime.h"

#include "engine/core/game_object.h"

namespace game {

void SpriteAnime::Awake() {
  _SpriteRenderer = Object().GetComponent<engine::render::SpriteRenderer>();
}

void SpriteAnime::ShowFrame(const engine::render::Sprite& inputFrame) {
  // Looked up here too, as a frame may be shown before Awake has run.
  if (!_SpriteRenderer) _SpriteRenderer = Object().GetComponent<engine::render::SpriteRenderer>();
  if (engine::render::SpriteRenderer* renderer = _SpriteRenderer.Get())
    renderer->sprite = inputFrame;
}

}  // namespace game
