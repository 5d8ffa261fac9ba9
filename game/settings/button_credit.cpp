/*
 * Shows the credits panel on a click; without an audio manager it still opens, just silently.
 */
#include "game/settings/button_credit.h"

#include "engine/core/game_object.h"
#include "game/services/audio_manager.h"

namespace game {

void ButtonCredit::OnClick() {
  if (AudioManager* audio = AudioManager::instance.Get()) audio->PlayButtonSE(0);
  if (engine::GameObject* panel = _CreditPanel.Get()) panel->SetActive(true);
}

}  // namespace game
