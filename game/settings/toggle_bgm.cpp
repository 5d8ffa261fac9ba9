/*
 * Ties the music option to its preference key, global setting and mixer parameter for the
 * SettingToggle base.
 */
#include "game/settings/toggle_bgm.h"

#include "game/services/audio_manager.h"
#include "game/services/preference_keys.h"
#include "game/services/stage_manager.h"

namespace game {

const char* ToggleBGM::Key() const {
  return prefs::kBGMEnable;
}

int& ToggleBGM::Setting() const {
  return StageManager::BGMEnable;
}

void ToggleBGM::ApplySetting() {
  // OnToggleChange has already written the setting, so option 1 arrives here as 1 and selects
  // kVolumeOff.
  SetMixerVolume(AudioManager::kBGMVolume, StageManager::BGMEnable);
}

}  // namespace game
