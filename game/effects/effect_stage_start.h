#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"

namespace game {

// The opening of a stage: a cover over the whole view, shown as soon as the effect
// exists, cut by a circular mask that grows for 2 seconds; then the effect removes itself
// (cover and mask with it) and the stage lies open.
class EffectStageStart : public engine::Component {
 public:
  static constexpr float kMaskScale = 2.625f;
  static constexpr float kGrowSeconds = 2.0f;

  engine::Ref<engine::GameObject> _CircleSpriteMask;
  engine::Ref<engine::render::Renderer> _CoverRenderer;
  bool isTweenMoving = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnCompleteHandler() { isTweenMoving = false; }
};

}  // namespace game
