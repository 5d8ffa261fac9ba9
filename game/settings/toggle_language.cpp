/*
 * Supplies the language option's key and setting to the SettingToggle base.
 */
#include "game/settings/toggle_language.h"

#include "game/services/preference_keys.h"
#include "game/services/stage_manager.h"

namespace game {

const char* ToggleLanguage::Key() const {
  return prefs::kLocalizeLanguage;
}

// The title localizers compare this same variable every frame, so writing it is enough to relabel
// them.
int& ToggleLanguage::Setting() const {
  return StageManager::localizeLanguage;
}

}  // namespace game
