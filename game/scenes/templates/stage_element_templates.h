#pragma once
#include <string>
#include <vector>

#include "engine/core/object_template.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class ColorCircleControllerNoInst;
class Entrance;
class Goal;
class StageLoadManager;

// Template names a stage file's element rows may use.
inline constexpr const char* kCubeTemplate = "Cube";
inline constexpr const char* kPillerTemplate = "Piller";

// "Cube": a unit block (the row's scale sizes it) with a static body on "Ground". The
// loader gives it its tag and the colour material of that tag; untagged it is a grey block
// that no background colour hides.
engine::ObjectTemplate CubeTemplate();

// "Piller": a unit column piece with a static body on "Ground" that keeps its own
// material whatever its tag: a stone pillar, hidden by the colour of its tag all the same.
engine::ObjectTemplate PillerTemplate();

// The templates a stage scene's loader looks names up in, in search order.
std::vector<engine::ObjectTemplate> StageElementTemplates();

// ---- the stage loader in a stage scene
// The file every stage scene builds its record from, as a data resource.
inline constexpr const char* kStageFileResource = "stages/stages.csv";

// Another stage file in place of the shipped one for every stage scene built from now on
// (a stage designer's file, a test's); empty: the shipped one.
void SetStageFilePath(const std::string& inputPath);
const std::string& StageFilePath();

// What the loader of a stage scene is wired to.
struct StageLoaderParts {
  Entrance* entrance = nullptr;
  Goal* goal = nullptr;
  ColorCircleControllerNoInst* controller = nullptr;
  engine::GameObject* stageData = nullptr;  // "Stage Data"
  engine::GameObject* canvas = nullptr;     // holds the message shown when the stage fails
};

// "Stage Load Manager": the loader of record `inputStageNumber`, with the element templates
// above, the colour materials, and an inactive "Stage Load Error" message on the canvas.
// The file is `inputStageFile` when given, else StageFilePath(), else kStageFileResource;
// a file that cannot be read at all fails the stage like a bad line does. Declares the
// start order (game/scenes/execution_order.h) so the loader starts before the colour
// controller, the entrance and the star panel whenever they were created.
StageLoadManager* AddStageLoader(engine::World& inputWorld, const StageLoaderParts& inputParts,
                                 int inputStageNumber, const std::string& inputStageFile = {});

// A whole stage scene whose stage is record `inputStageNumber` of the stage file: the
// services, camera and canvas, the colour layers, "Stage Data" filled by the loader, the
// entrance, goal, star panel and controls, and the stage state machine with its texts.
// With `inputWithExporter` it also holds "Stage Save Manager" (the model stage).
void BuildStageFromFile(engine::World& inputWorld, int inputStageNumber,
                        bool inputWithExporter = false);

}  // namespace game
