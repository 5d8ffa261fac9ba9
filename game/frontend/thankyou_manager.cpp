/*
 * Puts the time scale back to 1 at the start, then loads the title scene on a screen tap.
 */
#include "game/frontend/thankyou_manager.h"

#include "engine/core/world.h"
#include "game/frontend/front_scene_names.h"
#include "game/stageplay/screen_tap.h"

namespace game {

void ThankyouManager::Start() {
  GetWorld().SetTimeScale(1.0f);
}

void ThankyouManager::Update() {
  if (IsScreenTap(GetWorld())) GetWorld().LoadScene(kTitleSceneName);
}

}  // namespace game
