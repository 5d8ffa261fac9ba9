/*
 * Plays the button sound if there is an audio manager, and loads the title scene either way.
 */
#include "game/frontend/button_back_to_title.h"

#include "engine/core/world.h"
#include "game/frontend/front_scene_names.h"
#include "game/services/audio_manager.h"

namespace game {

void ButtonBackToTitle::OnClick() {
  if (AudioManager* audio = AudioManager::instance.Get()) audio->PlayButtonSE(kButtonSound);
  GetWorld().LoadScene(kTitleSceneName);
}

}  // namespace game
