#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"

namespace engine::render {
class SpriteRenderer;
}

namespace game {

// The white cover: a sprite whose opacity rises to full and stays until the scene changes.
// It follows game time, but never rises faster than the title's white flash (3 a second
// of real time): at triple speed a full-screen flash stays as gentle as the slowest.
class EffectWhiteSpriteFadeIn : public engine::Component {
 public:
  static constexpr float kFastestRise = 3.0f;  // opacity per real second

  engine::Ref<engine::render::SpriteRenderer> _SpriteRenderer;
  float Speed = 1.5f;  // opacity gained per second of game time
  bool isEnded = false;

  void Update() override;
};

}  // namespace game
