/*
 * Stays idle until SetSelectStage names a stage, then raises the image's alpha every frame and, at
 * full white, records the stage and loads its scene.
 */
#include "game/frontend/effect_select_white.h"

#include "engine/core/world.h"
#include "engine/store/preference_store.h"
#include "game/services/audio_manager.h"
#include "game/services/preference_keys.h"
#include "game/services/stage_manager.h"

namespace game {

void EffectSelectWhite::SetSelectStage(int inputStageNumber) {
  stageNumber = inputStageNumber;
  isStarted = true;
}

void EffectSelectWhite::Update() {
  if (!isStarted) return;
  engine::ui::Image* image = _Image.Get();
  if (!image) return;
  const float step = realTime.Calc(GetTime());
  // From clear to full white takes about a third of a second at speed 3.
  const float alpha = image->color.a + Speed * step;
  if (alpha >= 1.0f) {
    if (AudioManager* audio = AudioManager::instance.Get()) audio->StopBGM();
    // Set before the load, so the new scene finds its stage current.
    StageManager::nowPlayingStage = stageNumber;
    if (auto* store = GetWorld().TryGet<engine::store::PreferenceStore>())
      StageManager::WriteInt(*store, prefs::kNowPlayingStage, stageNumber);
    GetWorld().LoadScene(StageManager::StageSceneName(stageNumber));
  }
  image->color.a = alpha;
}

// Alpha is not reset, so a running flash carries on from where it is.
void StartWhiteFlash(EffectSelectWhite& inputFlash, int inputStageNumber) {
  if (engine::ui::Image* image = inputFlash._Image.Get()) image->SetEnabled(true);
  inputFlash.SetSelectStage(inputStageNumber);
}

}  // namespace game
