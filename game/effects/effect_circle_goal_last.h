#pragma once
#include "engine/core/component.h"
#include "engine/core/object_template.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"

namespace game {

// The last ripple of the goal celebration: drawn in front of the walkers and the stage,
// it never repaints the background; when it has grown it brings up the white cover.
class EffectCircleGoalLast : public engine::Component {
 public:
  engine::Ref<engine::render::Renderer> _Renderer;
  engine::ObjectTemplate _EffectWhiteSprite;
  float spreadSpeed = 0.0f;
  bool isTweenMoving = false;

  // Right after creation: the ripple's colour and how fast it grows (1 / seconds).
  void Init(engine::render::MaterialPtr inputMaterial, float inputSpreadSpeed);
  void OnCompleteHandler();
  void Update() override;
};

}  // namespace game
