#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace game {

// The canvas the screen-fitted layouts are drawn for: a 16:9 screen's, 1280 x 720 units.
// Narrower screens give a taller canvas, wider ones a wider canvas (StageManager).
inline constexpr glm::vec2 kReferenceCanvas{1280.0f, 720.0f};

// Which edge a position across the reference canvas keeps to on other canvases: -1 the
// left edge for the left quarter of the width, +1 the right edge for the right quarter,
// 0 the centre for the middle half.
float EdgeColumnOf(float inputReferenceX);

// A position on the reference canvas carried to a canvas of `inputCanvasWidth`, keeping
// its distance from the edge of its column (EdgeColumnOf); heights stay as they are.
glm::vec2 KeepToEdgeColumn(glm::vec2 inputReference, float inputCanvasWidth);

// Keeps an element of the canvas at a fixed place from an edge or a corner of the
// screen, whatever the screen's shape: its position is `anchor` x half the canvas size
// plus `offset`. anchor (1, 1) is the top-right corner, (0, -1) the middle of the bottom
// edge, (0, 0) the centre. Placed before the first frame and again whenever the canvas
// changes size (a window that is resized). Runs early in the frame (see
// DeclareExecutionOrder), so components that measure anchored elements find them placed.
class ScreenEdgeAnchor : public engine::Component {
 public:
  glm::vec2 anchor{0.0f};
  glm::vec2 offset{0.0f};  // canvas units

  // Anchors to `inputAnchor` so that the element stands at `inputReference` on the
  // reference canvas; on any other canvas it keeps its distance from those edges.
  void KeepAt(glm::vec2 inputReference, glm::vec2 inputAnchor);

  void Start() override { Place(); }
  // An element shown after a resize stands right in its first frame.
  void OnEnable() override { Place(); }
  void Update() override;
  // Puts the element where it belongs for the canvas as it is now.
  void Place();

 private:
  glm::vec2 placedFor_{-1.0f};
};

}  // namespace game
