#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/services/game_state.h"

namespace game {

// Runs one play of a stage: reads the stage number from the scene name, shows the start
// text and plays the start sound, lets the stage run, and once a result is announced
// (by the goal, the skip-ahead button or the tutorial, through `gameState`) freezes the
// stage's controls, stores stars and progress, shows the result and waits for a tap to
// open the next stage or the ending.
class MainManager : public engine::Component {
 public:
  // The stage's state (game/services/game_state.h), under the name its writers use.
  static inline GameState& gameState = game::gameState;

  // Texts: all inactive when the scene starts.
  engine::Ref<engine::GameObject> startText;
  engine::Ref<engine::GameObject> goodText;
  engine::Ref<engine::GameObject> greatText;
  engine::Ref<engine::GameObject> clearText;
  engine::Ref<engine::GameObject> nextText;
  // Hidden when a result is announced.
  engine::Ref<engine::GameObject> buttonSpeed;
  engine::Ref<engine::GameObject> buttonRetry;
  engine::Ref<engine::GameObject> buttonPoorNext;
  engine::Ref<engine::GameObject> _EdgeImageObject;
  // Hidden when the prompt for the next stage comes up.
  engine::Ref<engine::GameObject> panelStageNumber;
  engine::Ref<engine::GameObject> starPeople;

  float stateTimeElapsed = 0.0f;
  float stateTimeOut = 1.0f;
  int stageNumber = 0;  // -1 in the model stage scene
  int thisStageGetStar = 0;
  bool isEndhing = false;  // this was the last stage: the next scene is the ending
  // Set by a key that stands in for the tap the result waits for; taken in NEXT_STAGE.
  bool nextRequested = false;

  void Start() override;
  void Update() override;

  void StateUpdate();
  void GameStatePreStart();
  void GameStatePreStart2();
  void GameStateStart();
  void GameStatePreGood();
  void GameStatePreGreat();
  void GameStatePreClear();
  void GameStateSaveState();
  void GameStateClear();
  void GameStateNextStage();

  static void ResetClassWideState() { gameState = GameState::PRE_START; }

 private:
  void AnnounceResult(engine::Ref<engine::GameObject>& inputText, int inputStars);
};

}  // namespace game
