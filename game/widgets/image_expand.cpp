#include "game/widgets/image_expand.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/services/stage_manager.h"

namespace game {

void ImageExpand::Start() {
  auto* rect = Object().GetComponent<engine::ui::RectTransform>();
  // A rectangle of no height has no aspect to keep.
  if (!rect || rect->size.y <= 0.0f) return;
  const float height = StageManager::canvasHeight;
  rect->SetSize(rect->size.x * (height / rect->size.y), height);
}

}  // namespace game
