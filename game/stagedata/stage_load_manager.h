#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_template.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/ui/label.h"
#include "game/stagedata/stage_file.h"

namespace engine {
class World;
}

namespace game {

class ColorCircleControllerNoInst;
class Entrance;
class Goal;

// Builds a stage scene's stage from the stage file before the first frame: reads the whole
// file, moves the entrance and the goal to the recorded places, creates every recorded
// element from its template inside the stage container, and hands the stage's walker line,
// interval, star thresholds and first background colour to the entrance and the colour
// circle controller, so that one record defines a whole stage.
//
// Its start must come before those of the colour circle controller (which registers what
// is under "Stage Data" at its start), the entrance and the star panel (which take their
// values at their starts): the order is declared in game/scenes/execution_order.cpp.
//
// When the file cannot be read, the stage number lies outside 1..stageMax or its record
// holds no element, nothing is built, the entrance releases nobody, one log line names
// the file, the line and the reason, and the error panel says that the stage could not be
// loaded, in the player's language, over the same details.
class StageLoadManager : public engine::Component {
 public:
  // ---- scene configuration
  std::string csvfile;       // the stage file, decoded
  std::string csvfileName;   // how log lines and the error panel name it
  std::string csvfileError;  // set when the file itself could not be read
  engine::Ref<Entrance> _Entrance;
  engine::Ref<Goal> _Goal;
  std::vector<engine::ObjectTemplate> stageElementTemplates;
  engine::Ref<engine::GameObject> stageDataRoot;
  std::vector<engine::render::MaterialPtr> _ElementMaterials;
  engine::Ref<ColorCircleControllerNoInst> _ColorCircleControllerNoInst;
  engine::Ref<engine::GameObject> _ErrorPanel;       // inactive unless the stage fails
  engine::Ref<engine::ui::Label> _ErrorLabel;        // the headline, in the player's language
  engine::Ref<engine::ui::Label> _ErrorDetailLabel;  // the file, the line and the reason
  // The headline by language; "{n}" in it stands for the stage number.
  std::array<std::string, 2> _ErrorTexts;
  int stageNumber = 1;  // the record this scene builds

  // ---- read from the file
  int stageMax = 0;
  std::vector<stagefile::StageData> stageData;  // stageData[n - 1] holds stage n

  // ---- outcome
  bool isStageBuilt = false;
  std::string loadError;  // empty unless the stage could not be built

  // ReadData, then the entrance and goal, the elements and the stage's values.
  void Start() override;

  // Parses csvfile; false (with loadError set) when it breaks a rule of the format.
  bool ReadData();
  void MakeStageElement(int inputStageNumber);
  void MakeStageData(int inputStageNumber);
  // The walker line, interval and star thresholds to the entrance, the first background
  // colour to the colour circle controller.
  void MakeStageSettings(int inputStageNumber);
  void MakeStage(int inputStageNumber);
  void LoadStage() {}

  // Why stage `inputStageNumber` cannot be built from what was read; empty when it can.
  std::string CheckStage(int inputStageNumber) const;

 private:
  void Fail(const std::string& inputReason);
};

// Why the stage of the world's scene could not be built: "stage 13 could not be loaded:
// stages/stages.csv: stage 13 is not in the file (it holds 12)". Empty when it was built,
// before its loader has started, and in a scene with no stage loader.
std::string StageLoadProblem(engine::World& inputWorld);

}  // namespace game
