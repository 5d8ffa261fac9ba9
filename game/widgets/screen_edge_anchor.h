#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace game {

// Keeps an element of the canvas at a fixed place from an edge or a corner of the
// screen, whatever the screen's shape: its position is `anchor` x half the canvas size
// plus `offset`. anchor (1, 1) is the top-right corner, (0, -1) the middle of the bottom
// edge, (0, 0) the centre. Placed before the first frame and again whenever the canvas
// changes size (a window that is resized).
class ScreenEdgeAnchor : public engine::Component {
 public:
  glm::vec2 anchor{0.0f};
  glm::vec2 offset{0.0f};  // canvas units

  void Start() override { Place(); }
  void Update() override;
  // Puts the element where it belongs for the canvas as it is now.
  void Place();

 private:
  glm::vec2 placedFor_{-1.0f};
};

}  // namespace game
