/*
 * Hides its own object at start unless the current stage is 0; a click plays the button sound and
 * loads the how-to-play scene.
 */
#include "game/frontend/button_how_to_play.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/frontend/front_scene_names.h"
#include "game/services/audio_manager.h"
#include "game/services/stage_manager.h"

namespace game {

void ButtonHowToPlay::Start() {
  if (StageManager::nowPlayingStage != 0) Object().SetActive(false);
}

void ButtonHowToPlay::OnClick() {
  if (AudioManager* audio = AudioManager::instance.Get()) audio->PlayButtonSE(kButtonSound);
  GetWorld().LoadScene(kHowToPlaySceneName);
}

}  // namespace game
