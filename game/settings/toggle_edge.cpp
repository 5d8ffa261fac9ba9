/*
 * Ties the outline option to its key and setting for the SettingToggle base.
 */
#include "game/settings/toggle_edge.h"

#include "game/services/preference_keys.h"
#include "game/services/stage_manager.h"

namespace game {

const char* ToggleEdge::Key() const {
  return prefs::kEdgeEnable;
}

int& ToggleEdge::Setting() const {
  return StageManager::edgeEnable;
}

void ToggleEdge::ApplySetting() {
  // The function reads edgeEnable itself, so the setting must be written before this call.
  ApplyEdgeSettingNow(GetWorld());
}

}  // namespace game
