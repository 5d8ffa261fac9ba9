/*
 * Turns the current stage into a scroll position from 0 to 1, leaves it in StageManager, then
 * loads the select scene.
 */
#include "game/frontend/button_go_to_select.h"

#include "engine/core/world.h"
#include "game/frontend/front_scene_names.h"
#include "game/services/audio_manager.h"
#include "game/services/stage_manager.h"

namespace game {

float ButtonGoToSelect::ReMap(int inputValue, int inputStart1, int inputStop1, float inputStart2,
                              float inputStop2) {
  // The first range must not be empty, as its length is the divisor.
  return (inputStop2 - inputStart2) *
             (float(inputValue - inputStart1) / float(inputStop1 - inputStart1)) +
         inputStart2;
}

void ButtonGoToSelect::OnClick() {
  if (AudioManager* audio = AudioManager::instance.Get()) audio->PlayButtonSE(kButtonSound);
  // Whole-number division gives the column: stages 52 to 55 all fall in column 13.
  StageManager::selectHorizontalNormalizedPosition =
      ReMap(StageManager::nowPlayingStage / kStagesPerColumn, 0,
            StageManager::stageMax / kStagesPerColumn, 0.0f, 1.0f);
  GetWorld().LoadScene(kSelectSceneName);
}

}  // namespace game
