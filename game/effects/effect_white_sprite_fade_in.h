#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"

namespace engine::render {
class SpriteRenderer;
}

namespace game {

// The white cover: a sprite whose opacity rises to full and stays until the scene changes.
class EffectWhiteSpriteFadeIn : public engine::Component {
 public:
  engine::Ref<engine::render::SpriteRenderer> _SpriteRenderer;
  float Speed = 1.5f;  // opacity gained per second
  bool isEnded = false;

  void Update() override;
};

}  // namespace game
