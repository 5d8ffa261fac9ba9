#pragma once
#include "engine/core/component.h"

namespace game {

// On a screen narrower than 16:9 (the store's camera half-height above 4.5), lets the
// canvas scaler of its own object match the reference width, so the canvas keeps 1280
// units across; on wider screens it leaves the scaler as configured. Once, at start.
class CanvasResize : public engine::Component {
 public:
  void Start() override;
};

}  // namespace game
