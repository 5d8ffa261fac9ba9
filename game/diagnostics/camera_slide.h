#pragma once
#include "engine/core/component.h"

namespace game {

// Moves its object (a camera) to the right by 0.01 world units every frame, at the height
// of the view's centre and z -10. The step is per frame, so the speed follows the frame
// rate.
class CameraSlide : public engine::Component {
 public:
  static constexpr float kStep = 0.01f;

  float cameraX = 0.0f;

  void Start() override;
  void Update() override;
};

}  // namespace game
