/*
 * Drives a stage as a state machine over the shared gameState, which other classes write too;
 * StateUpdate runs one state's handler per frame. Start derives the stage number and the first
 * state from the scene name. The timed states share stateTimeElapsed, so it is cleared before the
 * next wait begins. A result passes through AnnounceResult, saving, a timed display and the wait
 * for a tap. Saving must come before the scene load, because it sets the nowPlayingStage and
 * isEndhing that choose the scene.
 */
#include "game/stageplay/main_manager.h"

#include <charconv>
#include <string>

#include "engine/core/world.h"
#include "engine/store/preference_store.h"
#include "game/services/audio_manager.h"
#include "game/services/preference_keys.h"
#include "game/services/stage_manager.h"
#include "game/stageplay/screen_tap.h"

namespace game {

namespace {

constexpr size_t kStagePrefixLength = 5;  // "Stage"
constexpr int kStartSound = 8;
constexpr float kPreStartWaitShare = 0.2f;  // of stateTimeOut, before the start sound

void SetActive(engine::Ref<engine::GameObject>& inputObject, bool inputActive) {
  if (engine::GameObject* object = inputObject.Get()) object->SetActive(inputActive);
}

}  // namespace

void MainManager::Start() {
  const std::string& name = GetWorld().ActiveSceneName();
  const std::string suffix =
      name.size() > kStagePrefixLength ? name.substr(kStagePrefixLength) : std::string();
  if (suffix == "Model") {
    stageNumber = -1;
    gameState = GameState::PRE_START;
  } else {
    int number = 0;
    const char* first = suffix.data();
    const char* last = first + suffix.size();
    auto [end, error] = std::from_chars(first, last, number);
    // from_chars stops at the first character that does not fit, so the end must be checked as
    // well: "Stage12" gives 12, while "Stage12b" parses 12 but leaves the "b" and is rejected.
    if (suffix.empty() || error != std::errc() || end != last) {
      // Not a stage scene: play it like the model stage, which stores nothing.
      GetWorld().GetLog().Write("MainManager: \"" + name +
                                "\" is not a stage scene; nothing will be stored");
      number = -1;
    }
    stageNumber = number;
    // Stage 0 is the tutorial, which its director drives.
    gameState = stageNumber == 0 ? GameState::TUTORIAL_WAIT : GameState::PRE_START;
  }
  // Play begins at normal speed, whatever scale the world had before.
  GetWorld().SetTimeScale(1.0f);
}

void MainManager::Update() {
  StateUpdate();
}

void MainManager::StateUpdate() {
  switch (gameState) {
    case GameState::PRE_START:
      GameStatePreStart();
      break;
    case GameState::PRE_START2:
      GameStatePreStart2();
      break;
    case GameState::START:
      GameStateStart();
      break;
    case GameState::PRE_GOOD:
      GameStatePreGood();
      break;
    case GameState::PRE_GREAT:
      GameStatePreGreat();
      break;
    case GameState::PRE_CLEAR:
      GameStatePreClear();
      break;
    case GameState::SAVE_STATE:
      GameStateSaveState();
      break;
    case GameState::CLEAR:
      GameStateClear();
      break;
    case GameState::NEXT_STAGE:
      GameStateNextStage();
      break;
    // No timer ends these states; they hold until another class writes gameState.
    case GameState::INGAME:
    case GameState::TUTORIAL_WAIT:
    case GameState::TUTORIAL_COLOR:
      break;
  }
}

void MainManager::GameStatePreStart() {
  SetActive(startText, true);
  gameState = GameState::PRE_START2;
}

void MainManager::GameStatePreStart2() {
  stateTimeElapsed += GetTime().deltaTime;
  // With stateTimeOut at 1 the sound plays after 0.2 seconds, and the start text then stays for
  // one more full second in START.
  if (stateTimeElapsed >= stateTimeOut * kPreStartWaitShare) {
    if (AudioManager* audio = AudioManager::instance.Get()) audio->PlaySound(kStartSound);
    stateTimeElapsed = 0.0f;
    gameState = GameState::START;
  }
}

void MainManager::GameStateStart() {
  stateTimeElapsed += GetTime().deltaTime;
  if (stateTimeElapsed >= stateTimeOut) {
    SetActive(startText, false);
    stateTimeElapsed = 0.0f;
    gameState = GameState::INGAME;
  }
}

void MainManager::AnnounceResult(engine::Ref<engine::GameObject>& inputText, int inputStars) {
  SetActive(inputText, true);
  // Prepares the one-second display that GameStateClear measures.
  stateTimeElapsed = 0.0f;
  stateTimeOut = 1.0f;
  SetActive(buttonSpeed, false);
  SetActive(buttonRetry, false);
  SetActive(buttonPoorNext, false);
  SetActive(_EdgeImageObject, false);
  // Ends any speed-up at once.
  GetWorld().SetTimeScale(1.0f);
  thisStageGetStar = inputStars;
  // Replacing the PRE_ state here makes the announcement run once; the rating set above is read by
  // the save in the next state.
  gameState = GameState::SAVE_STATE;
}

void MainManager::GameStatePreGood() {
  AnnounceResult(goodText, 1);
}
void MainManager::GameStatePreGreat() {
  AnnounceResult(greatText, 2);
}
void MainManager::GameStatePreClear() {
  AnnounceResult(clearText, 3);
}

void MainManager::GameStateSaveState() {
  // The model stage (and any scene that is not a real stage) has no entry in the star
  // table: it stores neither stars nor progress.
  if (StageManager::IsStageNumber(stageNumber) &&
      size_t(stageNumber) < StageManager::stageGetStar.size()) {
    auto& store = GetWorld().Get<engine::store::PreferenceStore>();
    // A worse replay does not lower the record: a stage held at 2 stars and finished with 1 keeps
    // its 2.
    if (thisStageGetStar > StageManager::StageStar(stageNumber)) {
      StageManager::stageGetStar[size_t(stageNumber)] = thisStageGetStar;
      StageManager::WriteInt(store, prefs::StageGetStarKey(stageNumber), thisStageGetStar);
    }
    // Progress follows the stage that was opened (title, select list or the last clear),
    // not the number in the scene's name.
    const int now = StageManager::nowPlayingStage;
    // With stageMax at 10 the last stage is 9: clearing 8 moves progress to 9, while clearing 9
    // leaves the numbers alone and flags the ending.
    const int last = StageManager::stageMax - 1;
    // The furthest stage only rises here, while the current stage below advances on replays too.
    // Replaying stage 2 with the furthest at 7 keeps 7 and makes 3 current.
    if (now < last && StageManager::maxPlayingStage < now + 1) {
      StageManager::maxPlayingStage = now + 1;
      StageManager::WriteInt(store, prefs::kMaxPlayingStage, StageManager::maxPlayingStage);
    }
    if (now < last) {
      StageManager::nowPlayingStage = now + 1;
      StageManager::WriteInt(store, prefs::kNowPlayingStage, StageManager::nowPlayingStage);
    } else {
      isEndhing = true;
    }
  }
  // Outside the check above, so a stage that stores nothing still shows its result and goes on.
  gameState = GameState::CLEAR;
}

void MainManager::GameStateClear() {
  stateTimeElapsed += GetTime().deltaTime;
  if (stateTimeElapsed >= stateTimeOut) {
    SetActive(panelStageNumber, false);
    SetActive(starPeople, false);
    stateTimeElapsed = 0.0f;
    SetActive(nextText, true);
    gameState = GameState::NEXT_STAGE;
  }
}

void MainManager::GameStateNextStage() {
  // The request is copied and cleared at once, so it is used up in the frame that reads it; one
  // set earlier stays pending until this state.
  const bool requested = nextRequested;
  nextRequested = false;
  if (!requested && !IsScreenTap(GetWorld())) return;
  // After a save nowPlayingStage already names the following stage. A play that stored nothing
  // left it unchanged, so that stage opens.
  GetWorld().LoadScene(isEndhing ? std::string("EndingScene")
                                 : StageManager::StageSceneName(StageManager::nowPlayingStage));
}

}  // namespace game
