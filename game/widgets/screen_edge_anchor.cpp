/*
 * Places elements at a share of half the canvas plus a fixed offset. KeepAt derives the offset on
 * the reference canvas, Place applies it to the present one, and Update calls Place when the size
 * has changed.
 */
#include "game/widgets/screen_edge_anchor.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace game {

float EdgeColumnOf(float inputReferenceX) {
  const float quarter = kReferenceCanvas.x * 0.25f;
  if (inputReferenceX <= -quarter) return -1.0f;
  if (inputReferenceX >= quarter) return 1.0f;
  return 0.0f;
}

glm::vec2 KeepToEdgeColumn(glm::vec2 inputReference, float inputCanvasWidth) {
  const float column = EdgeColumnOf(inputReference.x);
  // On a 1600-wide canvas x = 500 moves by 160 to 660, still 140 from the right edge.
  return {inputReference.x + column * (inputCanvasWidth - kReferenceCanvas.x) * 0.5f,
          inputReference.y};
}

void ScreenEdgeAnchor::KeepAt(glm::vec2 inputReference, glm::vec2 inputAnchor) {
  anchor = inputAnchor;
  // (600, 320) anchored to (1, 1) gives the offset (-40, -40).
  offset = inputReference - inputAnchor * kReferenceCanvas * 0.5f;
  Place();
}

void ScreenEdgeAnchor::Update() {
  if (engine::ui::CanvasSizeAt(Object()) != placedFor_) Place();
}

void ScreenEdgeAnchor::Place() {
  placedFor_ = engine::ui::CanvasSizeAt(Object());
  auto* rect = Object().GetComponent<engine::ui::RectTransform>();
  if (!rect || placedFor_.x <= 0.0f || placedFor_.y <= 0.0f) return;
  rect->SetAnchoredPosition(anchor * placedFor_ * 0.5f + offset);
}

}  // namespace game
