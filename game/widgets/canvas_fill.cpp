#include "game/widgets/canvas_fill.h"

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

void CanvasFill::Update() {
  if (CanvasSizeOf(Object()) != filledFor_) Fill();
}

void CanvasFill::Fill() {
  filledFor_ = CanvasSizeOf(Object());
  auto* rect = Object().GetComponent<engine::ui::RectTransform>();
  if (!rect || filledFor_.x <= 0.0f || filledFor_.y <= 0.0f) return;
  rect->SetSize(filledFor_);
}

}  // namespace game
