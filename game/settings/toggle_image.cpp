/*
 * Supplies the stage-picture option's key and setting; with no ApplySetting override, a change is
 * only set and stored.
 */
#include "game/settings/toggle_image.h"

#include "game/services/preference_keys.h"
#include "game/services/stage_manager.h"

namespace game {

const char* ToggleImage::Key() const {
  return prefs::kStageImageEnable;
}

int& ToggleImage::Setting() const {
  return StageManager::stageImageEnable;
}

}  // namespace game
