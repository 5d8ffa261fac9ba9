/*
 * Puts the list back at its top on every enable; without a ScrollRect nothing happens.
 */
#include "game/frontend/scroll_view_reset_position.h"

#include "engine/core/game_object.h"
#include "engine/ui/scroll_rect.h"

namespace game {

void ScrollViewResetPosition::OnEnable() {
  if (auto* view = Object().GetComponent<engine::ui::ScrollRect>())
    view->SetVerticalNormalizedPosition(1.0f);
}

}  // namespace game
