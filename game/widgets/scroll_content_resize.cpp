/*
 * Gives its own rectangle the canvas height in Start, passing the present width back so that it
 * stays unchanged.
 */
#include "game/widgets/scroll_content_resize.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/services/stage_manager.h"

namespace game {

void ScrollContentResize::Start() {
  if (auto* rect = Object().GetComponent<engine::ui::RectTransform>())
    rect->SetSize(rect->size.x, StageManager::canvasHeight);
}

}  // namespace game
