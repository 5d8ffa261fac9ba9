/*
 * Makes a single decision in Start that either reconfigures the object's canvas scaler or leaves
 * it alone.
 */
#include "game/widgets/canvas_resize.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_scaler.h"
#include "game/services/stage_manager.h"

namespace game {

void CanvasResize::Start() {
  // Read only here, so angleOfView must be set before Start.
  if (StageManager::angleOfView <= 4.5f) return;
  auto* scaler = Object().GetComponent<engine::ui::CanvasScaler>();
  if (!scaler) return;
  scaler->screenMatchMode = engine::ui::CanvasScaler::ScreenMatchMode::MATCH_WIDTH_OR_HEIGHT;
  scaler->matchWidthOrHeight = 0.0f;
}

}  // namespace game
