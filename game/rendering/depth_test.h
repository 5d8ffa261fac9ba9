#pragma once
#include "engine/core/component.h"
#include "engine/render/image_effect.h"
#include "engine/render/material.h"

namespace game {

// Test aid: shows what the camera of its object sees through `mat` (for instance its
// depth), copying every image of that camera through the material in one pass.
class DepthTest : public engine::Component, public engine::render::ImageEffect {
 public:
  engine::render::MaterialPtr mat;

  void Start() override;
  void OnRenderImage(engine::render::RenderTexture& inputSource,
                     engine::render::RenderTexture* inputDestination) override;
};

}  // namespace game
