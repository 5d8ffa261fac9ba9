#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"

namespace game {

// The ending's goal, whose colour runs round every hue: one step a frame, about a
// thousand frames for the whole circle.
class EndingGoal : public engine::Component {
 public:
  static constexpr float kHueStep = 0.001f;

  engine::Ref<engine::render::MeshRenderer> _Renderer;
  float colorH = 0.0f;
  float colorS = 1.0f;
  float colorV = 0.5f;

  void Update() override { ChangeColor(); }
  // Shows the colour of the current hue, then moves the hue on, from 1 back to 0.
  void ChangeColor();
};

}  // namespace game
