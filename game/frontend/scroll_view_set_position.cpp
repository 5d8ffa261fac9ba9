/*
 * Applies the scroll position kept in StageManager once, at Start; later changes to that value do
 * not move the list.
 */
#include "game/frontend/scroll_view_set_position.h"

#include "engine/core/game_object.h"
#include "engine/ui/scroll_rect.h"
#include "game/services/stage_manager.h"

namespace game {

void ScrollViewSetPosition::Start() {
  if (auto* view = Object().GetComponent<engine::ui::ScrollRect>())
    view->SetHorizontalNormalizedPosition(StageManager::selectHorizontalNormalizedPosition);
}

}  // namespace game
