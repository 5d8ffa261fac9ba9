/*
 * Saves the world's time scale when enabled, sets it to zero, and restores it when disabled.
 */
#include "game/stageplay/menu_panel_time.h"

#include "engine/core/world.h"

namespace game {

void MenuPanelTime::OnEnable() {
  oldTimeScale = GetWorld().TimeScale();
  GetWorld().SetTimeScale(0.0f);
}

void MenuPanelTime::OnDisable() {
  GetWorld().SetTimeScale(oldTimeScale);
}

}  // namespace game
