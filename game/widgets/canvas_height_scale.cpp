/*
 * Polls the canvas height and rewrites the local scale only when it differs from the last height
 * seen.
 */
#include "game/widgets/canvas_height_scale.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace game {

void CanvasHeightScale::Update() {
  if (engine::ui::CanvasSizeAt(Object()).y != appliedFor_) Apply();
}

void CanvasHeightScale::Apply() {
  appliedFor_ = engine::ui::CanvasSizeAt(Object()).y;
  if (appliedFor_ <= 0.0f || referenceHeight <= 0.0f) return;
  // With the default reference, 960 / 720 gives about 1.33.
  const float scale = appliedFor_ / referenceHeight;
  GetTransform().SetLocalScale({scale, scale, 1.0f});
}

}  // namespace game
