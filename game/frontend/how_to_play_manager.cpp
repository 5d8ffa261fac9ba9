/*
 * Waits out a short delay, then shows the prompt and polls for the tap that loads the next stage
 * or the title.
 */
#include "game/frontend/how_to_play_manager.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/frontend/front_scene_names.h"
#include "game/services/stage_manager.h"
#include "game/stageplay/screen_tap.h"

namespace game {

std::string HowToPlayManager::NextSceneName() {
  const int next = StageManager::nowPlayingStage + 1;
  return StageManager::IsStageNumber(next) ? StageManager::StageSceneName(next)
                                           : std::string(kTitleSceneName);
}

void HowToPlayManager::Start() {
  // The delay adds up deltaTime, which a time scale of zero would hold still, so the prompt would
  // never appear.
  GetWorld().SetTimeScale(1.0f);
}

void HowToPlayManager::Update() {
  if (timeElapsed < timeOut) {
    timeElapsed += GetTime().deltaTime;
    // Taps during the delay are ignored, even on the frame that reaches timeOut.
    return;
  }
  if (engine::GameObject* prompt = _TapText.Get(); prompt && !prompt->ActiveSelf())
    prompt->SetActive(true);
  CheckInput();
}

void HowToPlayManager::CheckInput() {
  if (IsScreenTap(GetWorld())) GetWorld().LoadScene(NextSceneName());
}

}  // namespace game
