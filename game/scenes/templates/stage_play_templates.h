#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/object_template.h"
#include "game/scenes/setting_panel_part.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class ButtonPoorNext;
class ColorCircleControllerNoInst;
class Entrance;
class Goal;
class MainManager;
class UIStarPeople;

// What the entrance carries for one stage.
struct StagePlayValues {
  glm::vec2 entrancePosition{-4.0f, 1.5f};
  glm::vec2 goalPosition{4.0f, 0.5f};
  float enterTimeInterval = 2.0f;
  int enterPeopleMax = 3;
  std::vector<int> enterPeopleColor{4, 4, 4};
  glm::ivec3 stageStarPeople{1, 2, 3};
};

// ---- effect templates
// "Effect White Sprite Fade In": a transparent white sprite covering the whole view at
// (0, 0, -1) that fades in to opaque.
engine::ObjectTemplate WhiteCoverTemplate();
// "Effect Circle Goal Last": the celebration's final ripple, in front of walkers and stage.
engine::ObjectTemplate GoalLastRippleTemplate();
// "Effect Goal": the celebration's releaser with the colour ripple, the final ripple and
// the colour materials.
engine::ObjectTemplate CelebrationTemplate();
// One walker icon of the star panel: a grey walker figure with an outline switched off.
engine::ObjectTemplate PeopleIconTemplate();

// ---- stage pieces
// "Entrance" at the stage's entrance position (a dark doorway tagged "Entrance") with its
// per-stage values, the walker template and the colour materials; its count plate stands
// beside the stage number, in its panel, and goes with it when the result is shown.
Entrance* CreateEntrance(engine::World& inputWorld, engine::GameObject& inputStageNumberPanel,
                         const StagePlayValues& inputValues,
                         const engine::ObjectTemplate& inputPeopleTemplate,
                         ColorCircleControllerNoInst* inputController);

// "Goal": a disc whose own material the goal recolours every frame, with the exit trigger
// (tagged "Exit") the walkers leave through, the thin ripple and the celebration.
Goal* CreateGoal(engine::World& inputWorld, glm::vec2 inputPosition, Entrance* inputEntrance,
                 UIStarPeople* inputStarPanel);

// The skip-ahead group "Poor Next Button", inactive, low on the left of the screen beside
// the star panel: the button (disabled until the slide ends) with its one- and two-star badges.
struct PoorNextObjects {
  engine::GameObject* group = nullptr;
  ButtonPoorNext* button = nullptr;
};
PoorNextObjects CreatePoorNextGroup(engine::World& inputWorld, engine::GameObject& inputCanvas);

// "Star People": the star panel on the left edge of the screen with its bar, ten icon
// slots, three star markers and the one- and two-star labels.
UIStarPeople* CreateStarPanel(engine::World& inputWorld, engine::GameObject& inputCanvas,
                              Entrance* inputEntrance, ColorCircleControllerNoInst* inputController,
                              engine::GameObject* inputPoorNextGroup);

// "Panel Stage Number": a plate at the top left showing "STAGE" and the stage's number
// from the scene's name.
engine::GameObject* CreateStageNumberPanel(engine::World& inputWorld,
                                           engine::GameObject& inputCanvas);

// The stage's control buttons, 80 x 80 canvas units or more, at their places of
// hud_layout.h: the speed toggle at the bottom in the middle, retry at the bottom right,
// home, language and the stage list along the top right beside the menu, next under it.
struct StageButtonObjects {
  engine::GameObject* buttonNext = nullptr;
  engine::GameObject* buttonRetry = nullptr;
  engine::GameObject* buttonHome = nullptr;
  engine::GameObject* buttonLanguage = nullptr;
  engine::GameObject* buttonSpeed = nullptr;   // the speed toggle
  engine::GameObject* buttonSelect = nullptr;  // to the stage select (ButtonGoToSelect)
};
StageButtonObjects CreateStageButtons(engine::World& inputWorld, engine::GameObject& inputCanvas);

// The play pieces of a stage scene, wired together: the entrance, the goal, the star panel
// with the skip-ahead group, the stage buttons and the stage number plate.
struct StagePlayObjects {
  Entrance* entrance = nullptr;
  Goal* goal = nullptr;
  UIStarPeople* starPeople = nullptr;
  PoorNextObjects poorNext;
  StageButtonObjects buttons;
  engine::GameObject* panelStageNumber = nullptr;
};
StagePlayObjects CreateStagePlay(engine::World& inputWorld, engine::GameObject& inputCanvas,
                                 const StagePlayValues& inputValues,
                                 const engine::ObjectTemplate& inputPeopleTemplate,
                                 ColorCircleControllerNoInst* inputController);

// "Main Manager": the stage state machine with its state texts (start, good, great, clear)
// and the prompt for the next stage, all inactive on `inputCanvas`. The buttons and panels
// it hides are the caller's to wire.
MainManager* CreateMainManager(engine::World& inputWorld, engine::GameObject& inputCanvas);

// What a stage scene is made of, for those who add to it (the stage loader, the exporter).
struct StageScenePieces {
  engine::GameObject* canvas = nullptr;
  engine::GameObject* stageData = nullptr;  // "Stage Data"
  ColorCircleControllerNoInst* controller = nullptr;
  StagePlayObjects play;
  SettingPanelObjects settingPanel;
};

// A whole stage scene round these pieces: services, camera, canvas, "Stage Data" (filled
// by `inputStageBlocks` when given, before the colour controller that registers it), the
// colour layers (their settings panel pauses the game while open), the pieces above and
// the stage state machine with its texts. `inputAddOns` adds to it once it stands.
void BuildStagePlayScene(
    engine::World& inputWorld, const StagePlayValues& inputValues,
    const engine::ObjectTemplate& inputPeopleTemplate,
    const std::function<void(engine::World&, engine::GameObject&)>& inputStageBlocks = {},
    const std::function<void(engine::World&, const StageScenePieces&)>& inputAddOns = {});

}  // namespace game
