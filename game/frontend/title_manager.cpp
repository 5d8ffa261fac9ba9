/*
 * Runs the title on three clocks fed by the frame's deltaTime: one releases the figures, one holds
 * back the first tap, and the music moves on when the player falls silent. Update handles figures
 * and music before the tap test, so both go on while taps are still held back. A tap sets
 * isTouched, which keeps the loop music from starting after it.
 */
#include "game/frontend/title_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/frontend/effect_select_white.h"
#include "game/frontend/title_people.h"
#include "game/services/audio_manager.h"
#include "game/services/stage_manager.h"
#include "game/stageplay/screen_tap.h"

namespace game {

void TitleManager::Start() {
  // A stage left at triple speed, or with its pause still in force, must not carry that
  // over: the title's figures and its one second before a tap counts run at normal speed.
  GetWorld().SetTimeScale(1.0f);
  if (AudioManager* audio = AudioManager::instance.Get()) audio->PlayBGM(kIntroMusic, false);
}

void TitleManager::Update() {
  const float step = GetTime().deltaTime;
  if (PeopleCreateCount < kPeopleMax) {
    peopleTimeElapsed += step;
    // The clock starts full at 1.33 s, so the first figure comes at once; CreatePeople then sets
    // it to 0 for the next wait.
    if (peopleTimeElapsed >= kPeopleInterval) CreatePeople();
  }

  if (!isLoopIn && !isTouched) {
    AudioManager* audio = AudioManager::instance.Get();
    // Silence means the intro, played without looping in Start, has ended. isLoopIn then keeps the
    // loop from being started again.
    if (audio && !audio->CheckPlayingBGM()) {
      audio->PlayBGM(kLoopMusic, true);
      isLoopIn = true;
    }
  }

  if (!isCanTouch) {
    touchTimeElapsed += step;
    if (touchTimeElapsed >= kTouchDelay) {
      if (engine::GameObject* prompt = _TextTap.Get()) prompt->SetActive(true);
      touchTimeElapsed = 0.0f;
      isCanTouch = true;
    }
    // Also left on the frame in which the delay ends, so a tap counts from the next frame at the
    // earliest.
    return;
  }
  engine::GameObject* panel = _SettingPanel.Get();
  if (!panel || !panel->ActiveInHierarchy()) CheckInput();
}

void TitleManager::CreatePeople() {
  if (size_t(PeopleCreateCount) < TitlePeopleTemplates.size())
    TitlePeopleTemplates[size_t(PeopleCreateCount)].Instantiate(GetWorld(),
                                                                TitlePeople::kReleasePoint);
  peopleTimeElapsed = 0.0f;
  // Counted even when there is no template for this number, so the releases still end at
  // kPeopleMax.
  PeopleCreateCount += 1;
}

void TitleManager::CheckInput() {
  if (!IsScreenTap(GetWorld())) return;
  if (AudioManager* audio = AudioManager::instance.Get()) audio->PlaySound(kTapSound);
  if (EffectSelectWhite* flash = _EffectSelectWhite.Get())
    StartWhiteFlash(*flash, StageManager::nowPlayingStage);
  isTouched = true;
}

}  // namespace game
