#pragma once
#include "engine/core/component.h"

namespace game {

// Fits the rectangle of its own object to the screen once, at start: the element covers the whole
// canvas: (canvasHeight x W / H, canvasHeight).
class ImageResize : public engine::Component {
 public:
  void Start() override;
};

}  // namespace game
