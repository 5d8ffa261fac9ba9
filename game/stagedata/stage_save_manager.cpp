/*
 * Collects the open scene into members, copies them into one stage record, and lets the stage file
 * writer check and format it before the text goes to disk. DoSave sets the order: the references
 * it looks up are read by the collecting steps, and GetStageData fills the slots that WriteData
 * walks. A step that fails returns through Fail, so the first reason found ends the export.
 */
#include "game/stagedata/stage_save_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/text/text.h"
#include "game/colorlayers/color_circle_controller_no_inst.h"
#include "game/stagedata/stage_file.h"
#include "game/stageplay/entrance.h"
#include "game/stageplay/goal.h"

namespace game {

namespace {

constexpr const char* kEncoding = "Shift_JIS";
// Only a length: the letters are not compared, so "Stage12" and "Level12" both give "12".
constexpr size_t kSceneNamePrefix = 5;  // "Stage"

// Null stands for a missing object as well as for an object without the component, so callers give
// one message for both.
template <class T>
T* FindComponent(engine::World& inputWorld, const char* inputName) {
  engine::GameObject* object = inputWorld.Find(inputName);
  return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

bool StageSaveManager::DoSave() {
  savedFile.clear();
  saveError.clear();
  engine::World& world = GetWorld();
  // Looked up anew on each export, so references from an earlier scene are not reused.
  _Entrance = FindComponent<Entrance>(world, "Entrance");
  _Goal = FindComponent<Goal>(world, "Goal");
  _ColorCircleControllerNoInst =
      FindComponent<ColorCircleControllerNoInst>(world, "Color Circle Controller");
  if (!_Entrance) return Fail("no \"Entrance\" object with an entrance");
  if (!_Goal) return Fail("no \"Goal\" object with a goal");
  if (!_ColorCircleControllerNoInst)
    return Fail("no \"Color Circle Controller\" object with a colour circle controller");
  if (!GetStageElement()) return false;
  // Has no result to test because the controller was checked above; without one, InitBGColor would
  // keep its previous value.
  GetColorCircle();
  if (!GetStageData()) return false;
  return WriteData();
}

bool StageSaveManager::GetStageElement() {
  Entrance* entrance = _Entrance.Get();
  Goal* goal = _Goal.Get();
  if (!entrance || !goal) return Fail("no entrance or goal to read");
  enterTimeInterval = entrance->GetEnterTimeInterval();
  enterPeopleMax = entrance->GetEnterPeopleMax();
  enterPeopleColor = entrance->GetEnterPeopleColor();
  stageStarPeople = entrance->GetStageStarPeople();
  entrancePosition = entrance->Object().GetTransform().Position();
  goalPosition = goal->Object().GetTransform().Position();
  return true;
}

void StageSaveManager::GetColorCircle() {
  if (ColorCircleControllerNoInst* controller = _ColorCircleControllerNoInst.Get())
    InitBGColor = controller->GetInitBGColor();
}

// The size check protects the indexing below: stageObject is created with STAGE_OBJECT_MAX slots,
// so 1000 children fit and 1001 are refused. Slots past stageObjectLength may still hold elements
// of a larger earlier export and must not be read.
bool StageSaveManager::GetStageData() {
  stageObjectLength = 0;
  engine::GameObject* container = GetWorld().Find("Stage Data");
  if (!container) return Fail("no \"Stage Data\" object");
  const std::vector<engine::GameObject*>& children = container->Children();
  if (children.size() > size_t(STAGE_OBJECT_MAX))
    return Fail("\"Stage Data\" holds " + std::to_string(children.size()) +
                " elements, more than " + std::to_string(STAGE_OBJECT_MAX));
  for (engine::GameObject* child : children) {
    // Such a name would leave TemplateNameOf with an empty template name. All names are checked
    // before the first slot is filled.
    if (!child->Name().empty() && child->Name()[0] == '(')
      return Fail("element \"" + child->Name() + "\" has a name that starts with \"(\"");
  }
  for (engine::GameObject* child : children) {
    StageObject& entry = stageObject[size_t(stageObjectLength)];
    entry.sceneObject = child;
    entry.tagName = child->Tag();
    entry.templateName = TemplateNameOf(child->Name());
    auto* body = child->GetComponent<engine::Rigidbody2D>();
    // An element without a rigid body is recorded as not static.
    entry.isStatic = body && body->BodyType() == engine::RigidbodyType2D::STATIC;
    ++stageObjectLength;
  }
  return true;
}

bool StageSaveManager::WriteData() {
  const std::string& sceneName = GetWorld().ActiveSceneName();
  if (sceneName.size() < kSceneNamePrefix)
    return Fail("the scene name \"" + sceneName + "\" is shorter than five characters");
  const std::string stage = sceneName.substr(kSceneNamePrefix);

  stagefile::StageData block;
  block.enterTimeInterval = enterTimeInterval;
  block.enterPeopleMax = enterPeopleMax;
  block.enterPeopleColor = enterPeopleColor;
  block.stageStarPeople = stageStarPeople;
  block.entrancePosition = entrancePosition;
  block.goalPosition = goalPosition;
  block.InitBGColor = InitBGColor;
  // Each pass of the loop adds one row or ends the export, so this count matches the rows, as the
  // writer demands.
  block.StageDataCount = stageObjectLength;
  for (int k = 0; k < stageObjectLength; ++k) {
    const StageObject& entry = stageObject[size_t(k)];
    engine::GameObject* object = entry.sceneObject.Get();
    // Transforms are read only now, through the reference, so an object that has gone since it was
    // collected must stop the export.
    if (!object) return Fail("element " + std::to_string(k + 1) + " was removed during the export");
    const engine::Transform& transform = object->GetTransform();
    // The values follow the field order of stagefile::StageObject. The last three fields share one
    // type, so swapping them would still compile.
    block.stageObject.push_back({entry.templateName, entry.tagName, entry.isStatic,
                                 transform.Position(), transform.LocalEulerAngles(),
                                 transform.LocalScale()});
  }

  // The whole block is made and checked (a colour list shorter than the walker count
  // included) before the file is opened, so a refused export leaves no partial file.
  const stagefile::StageWriteResult written = stagefile::WriteStageBlock(stage, block);
  if (!written.Ok()) return Fail(*written.error);
  // The fixed "Stage" is put back whatever the scene name began with. An empty saveDirectory
  // leaves a plain relative file name.
  const std::filesystem::path file = saveDirectory / ("Stage" + stage + ".csv");
  const engine::text::TextResult result =
      engine::text::WriteTextFile(file, written.text, kEncoding);
  if (!result) return Fail(result.error);
  // Set only after the write succeeded, so an empty savedFile after DoSave means that the export
  // failed.
  savedFile = file;
  GetWorld().GetLog().Write("StageSaveManager: wrote " + file.string());
  return true;
}

// "Cube (1)" has its "(" at index 5 and keeps 4 characters, "Cube". Index 0 is handled apart
// because open - 1 would wrap round and return the whole name.
std::string StageSaveManager::TemplateNameOf(const std::string& inputObjectName) {
  const size_t open = inputObjectName.find('(');
  if (open == std::string::npos) return inputObjectName;
  // The character before "(" goes too: the blank of "Cube (1)", or a letter of "Cube(1)".
  return open == 0 ? std::string() : inputObjectName.substr(0, open - 1);
}

// The result is false every time, so a step can record its reason and stop in one return
// statement.
bool StageSaveManager::Fail(const std::string& inputReason) {
  saveError = inputReason;
  GetWorld().GetLog().Write("StageSaveManager: not exported: " + inputReason);
  return false;
}

}  // namespace game
