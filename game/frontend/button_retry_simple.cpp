/*
 * Plays the button sound if there is an audio manager, then loads the active scene again by its
 * name.
 */
#include "game/frontend/button_retry_simple.h"

#include <string>

#include "engine/core/world.h"
#include "game/services/audio_manager.h"

namespace game {

void ButtonRetrySimple::OnClick() {
  if (AudioManager* audio = AudioManager::instance.Get()) audio->PlayButtonSE(kButtonSound);
  engine::World& world = GetWorld();
  world.LoadScene(std::string(world.ActiveSceneName()));
}

}  // namespace game
