/*
 * Hides the credits panel on a click; an empty sound or panel reference skips only its own step.
 */
#include "game/settings/button_close_credit.h"

#include "engine/core/game_object.h"
#include "game/services/audio_manager.h"

namespace game {

void ButtonCloseCredit::OnClick() {
  if (AudioManager* audio = AudioManager::instance.Get()) audio->PlayButtonSE(1);
  if (engine::GameObject* panel = _CreditPanel.Get()) panel->SetActive(false);
}

}  // namespace game
