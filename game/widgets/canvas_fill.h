#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace game {

// Keeps an element of the canvas as large as the whole canvas, whatever the screen's
// shape: before the first frame and again whenever the canvas changes size (a window that
// is resized). For backdrops, overlays and the outline image.
class CanvasFill : public engine::Component {
 public:
  void Start() override { Fill(); }
  // A closed panel that opens after a resize is filled before it is drawn.
  void OnEnable() override { Fill(); }
  void Update() override;
  // Sizes the element to the canvas as it is now.
  void Fill();

 private:
  glm::vec2 filledFor_{-1.0f};
};

}  // namespace game
