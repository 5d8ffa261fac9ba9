#include "game/widgets/canvas_height_scale.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {

float CanvasHeightOf(const engine::GameObject& inputElement) {
  const engine::ui::Canvas* canvas = engine::ui::CanvasOf(inputElement);
  return canvas ? canvas->Size().y : 0.0f;
}

}  // namespace

void CanvasHeightScale::Update() {
  if (CanvasHeightOf(Object()) != appliedFor_) Apply();
}

void CanvasHeightScale::Apply() {
  appliedFor_ = CanvasHeightOf(Object());
  if (appliedFor_ <= 0.0f || referenceHeight <= 0.0f) return;
  const float scale = appliedFor_ / referenceHeight;
  GetTransform().SetLocalScale({scale, scale, 1.0f});
}

}  // namespace game
