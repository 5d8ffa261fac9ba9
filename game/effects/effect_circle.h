#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace game {

// The colour ripple: a flat disc that grows to four times its size by a scale tween,
// then hands its colour to the background quad ("BG Quad") and removes itself. Ripples
// all take equally long, so they repaint the background in the order they were made.
class EffectCircle : public engine::Component {
 public:
  static constexpr float kEndScale = 4.0f;

  // The ripple's own renderer; found on its object when not configured.
  engine::Ref<engine::render::Renderer> _Renderer;
  engine::Ref<engine::render::Renderer> _BGQuadRenderer;  // found by Init
  float spreadSpeed = 0.0f;  // the growth lasts 1 / spreadSpeed seconds
  bool isTweenMoving = false;

  // Right after the ripple is made, before its first frame.
  void Init(const engine::render::MaterialPtr& inputMaterial, float inputSpreadSpeed);
  void Update() override;
  void OnCompleteHandler();

 private:
  engine::render::Renderer* OwnRenderer();
};

}  // namespace game
