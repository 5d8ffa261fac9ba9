/*
 * Turns the decoded stage file text into a live stage when the scene starts. Start parses, checks,
 * places, creates and configures in that order, and the first failure goes to Fail before anything
 * is created. The Make methods look up their record in the shared stageData and quietly do nothing
 * when it is absent, so ReadData has to run first. StageLoadProblem gives code that holds only the
 * world the outcome afterwards.
 */
#include "game/stagedata/stage_load_manager.h"

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "game/colorlayers/color_circle_controller_no_inst.h"
#include "game/colorlayers/color_model.h"
#include "game/colorlayers/color_symbols.h"
#include "game/services/stage_manager.h"
#include "game/stageplay/entrance.h"
#include "game/stageplay/goal.h"

namespace game {

namespace {

// Compared with the start of the template name, case included. substr stops at the end of a
// shorter name, which then just fails to match.
constexpr std::string_view kPillerPrefix = "Piller";

// Stage numbers count from 1 and the array from 0: with 12 records, stage 12 is element 11 and
// stage 13 gives null. The pointer goes into the vector, so it is good only until stageData is
// next changed.
const stagefile::StageData* Record(const std::vector<stagefile::StageData>& inputData,
                                   int inputStageNumber) {
  // Zero must be caught by the first test: it would pass the second and then index with
  // size_t(-1).
  if (inputStageNumber < 1 || size_t(inputStageNumber) > inputData.size()) return nullptr;
  return &inputData[size_t(inputStageNumber - 1)];
}

}  // namespace

void StageLoadManager::Start() {
  isStageBuilt = false;
  loadError.clear();
  if (!ReadData()) {
    Fail(loadError);
    return;
  }
  const std::string problem = CheckStage(stageNumber);
  if (!problem.empty()) {
    Fail(problem);
    return;
  }
  MakeStageElement(stageNumber);
  MakeStageData(stageNumber);
  MakeStageSettings(stageNumber);
  isStageBuilt = true;
}

bool StageLoadManager::ReadData() {
  stageMax = 0;
  stageData.clear();
  // An error from fetching the file wins over parsing, so the reported reason is the real one and
  // not a complaint about the text.
  if (!csvfileError.empty()) {
    loadError = csvfileError;
    return false;
  }
  stagefile::StageReadResult result = stagefile::ReadStageFile(csvfile);
  if (!result.Ok()) {
    loadError = result.error->ToString();
    return false;
  }
  stageMax = result.file.stageMax;
  stageData = std::move(result.file.stageData);
  return true;
}

// A stage that the file counts but gives no block passes the first test with a default record; its
// empty element list is what stops it at the second.
std::string StageLoadManager::CheckStage(int inputStageNumber) const {
  const stagefile::StageData* stage = Record(stageData, inputStageNumber);
  if (!stage || inputStageNumber > stageMax)
    return "stage " + std::to_string(inputStageNumber) + " is not in the file (it holds " +
           std::to_string(stageMax) + ")";
  if (stage->stageObject.empty())
    return "stage " + std::to_string(inputStageNumber) + " has no elements";
  return {};
}

void StageLoadManager::MakeStageElement(int inputStageNumber) {
  const stagefile::StageData* stage = Record(stageData, inputStageNumber);
  if (!stage) return;
  if (Entrance* entrance = _Entrance.Get())
    entrance->Object().GetTransform().SetPosition(stage->entrancePosition);
  if (Goal* goal = _Goal.Get()) goal->Object().GetTransform().SetPosition(stage->goalPosition);
}

// Only adds elements: nothing from an earlier call is removed, so a second call puts a second set
// beside the first. Without a container the elements stay unparented.
void StageLoadManager::MakeStageData(int inputStageNumber) {
  const stagefile::StageData* stage = Record(stageData, inputStageNumber);
  if (!stage) return;
  engine::World& world = GetWorld();
  engine::GameObject* root = stageDataRoot.Get();
  for (const stagefile::StageObject& element : stage->stageObject) {
    // The first template of the name; an unknown name is skipped, the next still built.
    const engine::ObjectTemplate* found = nullptr;
    for (const engine::ObjectTemplate& candidate : stageElementTemplates) {
      if (candidate && candidate.name == element.templateName) {
        found = &candidate;
        break;
      }
    }
    if (!found) continue;
    engine::GameObject* instance = found->Instantiate(world);
    if (!instance) continue;

    // No parent yet: these are world values, kept when it goes into the container.
    engine::Transform& transform = instance->GetTransform();
    transform.SetLocalScale(element.scale);
    transform.SetLocalEulerAngles(element.rotation);
    transform.SetPosition(element.position);
    // The tag has to be set before the material and symbol lookups below, which both read it back
    // from the instance.
    instance->SetTag(element.tagName);

    // Pillars keep the look of their template; other elements wear their tag's colour.
    if (std::string_view(element.templateName).substr(0, kPillerPrefix.size()) != kPillerPrefix) {
      // The first material named like the tag wins; when none matches, the element keeps the
      // material of its template.
      for (const engine::render::MaterialPtr& material : _ElementMaterials) {
        if (material && material->Name() == instance->Tag()) {
          if (auto* renderer = instance->GetComponent<engine::render::MeshRenderer>())
            renderer->SetSharedMaterial(material);
          break;
        }
      }
    }
    // Its colour's symbol across its face, pillars too: what a colour hides is told by
    // shape as well as by hue. Before the parenting, while its scale is its world size.
    if (const int color = ColorIndexFromName(instance->Tag()); color >= 0)
      AddBlockSymbols(world, *instance, color);
    if (root) instance->SetParent(root, true);
  }
}

void StageLoadManager::MakeStageSettings(int inputStageNumber) {
  const stagefile::StageData* stage = Record(stageData, inputStageNumber);
  if (!stage) return;
  if (Entrance* entrance = _Entrance.Get()) {
    entrance->enterTimeInterval = stage->enterTimeInterval;
    entrance->enterPeopleMax = stage->enterPeopleMax;
    entrance->enterPeopleColor = stage->enterPeopleColor;
    entrance->stageStarPeople = stage->stageStarPeople;
  }
  if (ColorCircleControllerNoInst* controller = _ColorCircleControllerNoInst.Get())
    controller->InitBGColor = stage->InitBGColor;
}

// Places and builds without handing over the settings, checking the number or reporting: a number
// with no record changes nothing.
void StageLoadManager::MakeStage(int inputStageNumber) {
  MakeStageElement(inputStageNumber);
  MakeStageData(inputStageNumber);
}

// Start passes loadError itself, so inputReason can be the very string assigned here. Clearing
// loadError first would wipe out the reason.
void StageLoadManager::Fail(const std::string& inputReason) {
  loadError = inputReason;
  const std::string name = csvfileName.empty() ? std::string("stage file") : csvfileName;
  GetWorld().GetLog().Write("StageLoadManager: " + name + ": " + inputReason);
  // A stage that is not there releases nobody, rather than walkers into the void.
  if (Entrance* entrance = _Entrance.Get()) {
    // Count and colour list are emptied together, keeping one colour entry for each walker.
    entrance->enterPeopleMax = 0;
    entrance->enterPeopleColor.clear();
  }
  if (engine::ui::Label* label = _ErrorLabel.Get()) {
    // Language 0 takes the first text and any other value the second, so the index stays inside
    // the array.
    std::string headline = _ErrorTexts[StageManager::localizeLanguage == 0 ? 0 : 1];
    // The 3 is the length of "{n}". Only the first one is replaced, and a text without it is shown
    // as it stands.
    if (const size_t at = headline.find("{n}"); at != std::string::npos)
      headline.replace(at, 3, std::to_string(stageNumber));
    label->text = headline;
  }
  if (engine::ui::Label* detail = _ErrorDetailLabel.Get()) detail->text = name + ": " + inputReason;
  if (engine::GameObject* panel = _ErrorPanel.Get()) panel->SetActive(true);
}

// The loader is found by its object's name; under another name the answer is empty, just as for a
// stage that was built.
std::string StageLoadProblem(engine::World& inputWorld) {
  engine::GameObject* object = inputWorld.Find("Stage Load Manager");
  StageLoadManager* loader = object ? object->GetComponent<StageLoadManager>() : nullptr;
  if (!loader || loader->loadError.empty()) return {};
  const std::string name =
      loader->csvfileName.empty() ? std::string("stage file") : loader->csvfileName;
  return "stage " + std::to_string(loader->stageNumber) + " could not be loaded: " + name + ": " +
         loader->loadError;
}

}  // namespace game
