#include "game/widgets/screen_edge_anchor.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {

glm::vec2 CanvasSizeOf(const engine::GameObject& inputElement) {
  const engine::ui::Canvas* canvas = engine::ui::CanvasOf(inputElement);
  return canvas ? canvas->Size() : glm::vec2(0.0f);
}

}  // namespace

void ScreenEdgeAnchor::Update() {
  if (CanvasSizeOf(Object()) != placedFor_) Place();
}

void ScreenEdgeAnchor::Place() {
  placedFor_ = CanvasSizeOf(Object());
  auto* rect = Object().GetComponent<engine::ui::RectTransform>();
  if (!rect || placedFor_.x <= 0.0f || placedFor_.y <= 0.0f) return;
  rect->SetAnchoredPosition(anchor * placedFor_ * 0.5f + offset);
}

}  // namespace game
