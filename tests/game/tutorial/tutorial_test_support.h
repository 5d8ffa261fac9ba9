#pragma once
// What the tutorial tests look at: the director of the open tutorial scene, the text it
// shows, the hints that are up, and a way to play on until a state is reached.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/label.h"
#include "game/colorlayers/color_circle_controller_no_inst.h"
#include "game/scenes/tutorial_scene.h"
#include "game/services/stage_manager.h"
#include "game/tutorial/tutorial_manager.h"
#include "tests/game/tutorial/tutorial_gestures.h"
#include "tests/support/game_fixture.h"

namespace tutorial_test {

using testing_support::GameFixture;

inline game::TutorialManager* Director(GameFixture& inputFixture) {
  engine::GameObject* object = inputFixture.World().Find("Tutorial Manager");
  return object ? object->GetComponent<game::TutorialManager>() : nullptr;
}

inline int State(GameFixture& inputFixture) {
  game::TutorialManager* director = Director(inputFixture);
  return director ? director->tutorialState : -1;
}

inline game::ColorCircleControllerNoInst& Controller(GameFixture& inputFixture) {
  return *inputFixture.World()
              .Find("Color Circle Controller")
              ->GetComponent<game::ColorCircleControllerNoInst>();
}

// The indices of the texts that are shown (enabled, with their group up).
inline std::vector<int> TextsShown(GameFixture& inputFixture) {
  std::vector<int> shown;
  game::TutorialManager* director = Director(inputFixture);
  if (!director) return shown;
  for (size_t i = 0; i < director->_TutorialTexts.size(); ++i) {
    const engine::ui::Label* label = director->_TutorialTexts[i].Get();
    if (label && label->IsActiveAndEnabled()) shown.push_back(int(i));
  }
  return shown;
}

// The indices of the objects of a list that are active.
inline std::vector<int> ActiveOf(const std::vector<engine::Ref<engine::GameObject>>& inputList) {
  std::vector<int> active;
  for (size_t i = 0; i < inputList.size(); ++i)
    if (inputList[i] && inputList[i]->ActiveInHierarchy()) active.push_back(int(i));
  return active;
}

inline ScreenMap MapOf(GameFixture& inputFixture) {
  const glm::vec2 screen =
      glm::vec2(inputFixture.Device().ScreenWidth(), inputFixture.Device().ScreenHeight());
  return ScreenMap{screen, game::StageManager::angleOfView};
}

// Opens the tutorial on a fresh install and plays its first frame.
inline void OpenTutorial(GameFixture& inputFixture) {
  inputFixture.Load("Stage0");
  inputFixture.Step();
}

// Taps the playfield in the next frame and plays it.
inline void TapScreen(GameFixture& inputFixture) {
  inputFixture.Script().Tap(inputFixture.NextInputFrame(), MapOf(inputFixture).ToScreen(kTapPoint));
  inputFixture.Step();
}

// Plays frames, tapping whenever the script waits for a tap, until the director is in
// `inputState` (at most `inputFrames` frames). True when it got there.
inline bool TapUntil(GameFixture& inputFixture, int inputState, int inputFrames = 1200) {
  for (int i = 0; i < inputFrames; ++i) {
    if (State(inputFixture) == inputState) return true;
    if (i % 10 == 9) {
      TapScreen(inputFixture);
      inputFixture.Step();  // the tap's release
    } else {
      inputFixture.Step();
    }
  }
  return State(inputFixture) == inputState;
}

}  // namespace tutorial_test
