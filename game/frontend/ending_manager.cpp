/*
 * Spawns the ending's figures and music once in Start, then polls each frame for a tap, which
 * stops the music and loads the title scene.
 */
#include "game/frontend/ending_manager.h"

#include "engine/core/world.h"
#include "game/frontend/front_scene_names.h"
#include "game/services/audio_manager.h"
#include "game/stageplay/screen_tap.h"

namespace game {

void EndingManager::Start() {
  // A stage left paused or sped up must not carry its time scale in here.
  GetWorld().SetTimeScale(1.0f);
  if (AudioManager* audio = AudioManager::instance.Get()) audio->PlayBGM(kEndingMusic, true);
  for (const engine::ObjectTemplate& figure : TitlePeopleTemplates) figure.Instantiate(GetWorld());
}

void EndingManager::CheckInput() {
  if (!IsScreenTap(GetWorld())) return;
  if (AudioManager* audio = AudioManager::instance.Get()) {
    audio->PlayButtonSE(kBackSound);
    audio->StopBGM();
  }
  GetWorld().LoadScene(kTitleSceneName);
}

}  // namespace game
