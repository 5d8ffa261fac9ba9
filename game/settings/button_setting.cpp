/*
 * Activates the settings panel group on a click, for both button classes, which inherit this one
 * handler.
 */
#include "game/settings/button_setting.h"

#include "engine/core/game_object.h"
#include "game/services/audio_manager.h"

namespace game {

void SettingPanelOpener::OnClick() {
  if (AudioManager* audio = AudioManager::instance.Get()) audio->PlayButtonSE(0);
  if (engine::GameObject* panel = _SettingPanel.Get()) panel->SetActive(true);
}

}  // namespace game
