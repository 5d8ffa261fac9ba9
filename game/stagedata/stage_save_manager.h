#pragma once
#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class ColorCircleControllerNoInst;
class Entrance;
class Goal;

// Writes the open stage scene as one stage block to "Stage" + S + ".csv" (S: the scene
// name without its first five characters) in Shift_JIS: the entrance's walker line,
// interval and thresholds, where the entrance and the goal stand, the first background
// colour and every direct child of "Stage Data". It finds what it needs by name at the
// moment of the export, so it needs no configuration. Every reason not to write is found
// before the file is created, so a failed export leaves no file and keeps an old one.
class StageSaveManager : public engine::Component {
 public:
  static constexpr int STAGE_OBJECT_MAX = 1000;

  // One collected element.
  struct StageObject {
    engine::Ref<engine::GameObject> sceneObject;
    std::string templateName;
    std::string tagName;
    bool isStatic = false;
  };

  engine::Ref<Entrance> _Entrance;
  engine::Ref<Goal> _Goal;
  engine::Ref<ColorCircleControllerNoInst> _ColorCircleControllerNoInst;
  float enterTimeInterval = 0.0f;
  int enterPeopleMax = 0;
  std::vector<int> enterPeopleColor;
  glm::ivec3 stageStarPeople{0};
  glm::vec3 entrancePosition{0.0f};
  glm::vec3 goalPosition{0.0f};
  int InitBGColor = 0;
  std::vector<StageObject> stageObject = std::vector<StageObject>(STAGE_OBJECT_MAX);
  int stageObjectLength = 0;

  // Where the file goes; empty: the working directory of the program.
  std::filesystem::path saveDirectory;
  // After an export: the file written, or why nothing was.
  std::filesystem::path savedFile;
  std::string saveError;

  // The export, in its order: find the three objects, GetStageElement, the initial
  // background colour, GetStageData, WriteData. False (saveError set, one log line) when
  // it stopped; nothing is written then.
  bool DoSave();
  bool GetStageElement();
  void GetColorCircle();
  bool GetStageData();
  bool WriteData();

  // The template an element was made from, by its scene-object name: the whole name, or
  // the part before the first "(" less its last character ("Cube (2)" gives "Cube").
  static std::string TemplateNameOf(const std::string& inputObjectName);

 private:
  bool Fail(const std::string& inputReason);
};

}  // namespace game
