#pragma once
#include "engine/core/ref.h"
#include "engine/render/renderer.h"
#include "game/widgets/frame_anime.h"

namespace game {

// A frame animation of a sprite in the scene: the sprite renderer of its own object shows
// the pictures of `_AnimeFrames` in turn (see FrameAnime).
class SpriteAnime : public FrameAnime<engine::render::Sprite> {
 public:
  engine::Ref<engine::render::SpriteRenderer> _SpriteRenderer;  // looked up when created

  void Awake() override;

 protected:
  void ShowFrame(const engine::render::Sprite& inputFrame) override;
};

}  // namespace game
