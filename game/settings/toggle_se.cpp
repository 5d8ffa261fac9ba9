/*
 * Ties the sound-effects option to its preference key, global setting and mixer parameter for the
 * SettingToggle base.
 */
#include "game/settings/toggle_se.h"

#include "game/services/audio_manager.h"
#include "game/services/preference_keys.h"
#include "game/services/stage_manager.h"

namespace game {

const char* ToggleSE::Key() const {
  return prefs::kSEEnable;
}

int& ToggleSE::Setting() const {
  return StageManager::SEEnable;
}

void ToggleSE::ApplySetting() {
  // Runs after the option's click sound has been requested and the setting written; 0 selects
  // kVolumeOn.
  SetMixerVolume(AudioManager::kSEVolume, StageManager::SEEnable);
}

}  // namespace game
