/*
 * Connects scene names to the functions that build them, and clears the static state those scenes
 * share. Strings and execution order come first because building a scene looks up texts and adds
 * components.
 */
#include "game/scenes/register_scenes.h"

#include "engine/core/world.h"
#include "game/scenes/closing_scenes.h"
#include "game/scenes/execution_order.h"
#include "game/scenes/select_scene.h"
#include "game/scenes/stage_scene.h"
#include "game/scenes/strings_table.h"
#include "game/scenes/templates/stage_element_templates.h"
#include "game/scenes/title_scene.h"
#include "game/services/audio_manager.h"
#include "game/services/save_notice.h"
#include "game/services/stage_manager.h"
#include "game/stageplay/main_manager.h"

namespace game {

void RegisterScenes(engine::World& inputWorld) {
  LoadGameStrings(inputWorld.GetLog());
  // Before any scene is built: which components start before which.
  DeclareExecutionOrder(inputWorld);
  // The scene list is fixed: as many stage scenes as the game has stages.
  for (int n = 0; n < kStageCount; ++n)
    inputWorld.RegisterScene(StageManager::StageSceneName(n), BuildStageScene);
  // Shares the stages' builder but has a name outside the numbered list, so the loop above does
  // not cover it.
  inputWorld.RegisterScene(kStageModelScene, BuildStageScene);
  inputWorld.RegisterScene(kTitleScene, BuildTitleScene);
  inputWorld.RegisterScene(kSelectScene, BuildSelectScene);
  inputWorld.RegisterScene(kEndingScene, BuildEndingScene);
  inputWorld.RegisterScene(kThankYouScene, BuildThankYouScene);
  inputWorld.RegisterScene(kHowToPlayScene, BuildHowToPlayScene);
  // The fallback is one of the names registered above; renaming the title scene must keep the two
  // in step.
  inputWorld.SetFallbackScene(kTitleScene);
}

// Clearing the service instances matters beyond their own data: CreateServices tests them to
// decide whether to create the services again.
void ResetClassWideState() {
  StageManager::ResetClassWideState();
  MainManager::ResetClassWideState();
  AudioManager::instance.Reset();
  SaveNotice::instance.Reset();
  SetStageFilePath({});
  SetStagePictureCacheFolder({});
}

}  // namespace game
