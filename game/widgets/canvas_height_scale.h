#pragma once
#include "engine/core/component.h"

namespace game {

// Scales its element evenly by the canvas height over `referenceHeight`, so that a layout
// made for a 16:9 canvas (720 units high) fills the height of a taller one (a 4:3 screen's
// 960) instead of floating in its middle; on wider screens it keeps its size. Before the
// first frame and again whenever the canvas changes size (a window that is resized).
class CanvasHeightScale : public engine::Component {
 public:
  float referenceHeight = 720.0f;

  void Start() override { Apply(); }
  void Update() override;
  // The scale for the canvas as it is now.
  void Apply();

 private:
  float appliedFor_ = -1.0f;
};

}  // namespace game
