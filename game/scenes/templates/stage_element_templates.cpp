/*
 * Supplies the block and pillar templates and sets up the loader that receives a stage file's
 * text. BuildStageFromFile starts a play scene without walkers and, from its callback, passes the
 * finished pieces to AddStageLoader, which gives the loader its templates, materials, error panel
 * and either the file's text or a read error. The text is not parsed here. The path set through
 * SetStageFilePath is shared by the whole program and is looked up when a loader is added, so it
 * has to be set before that.
 */
#include "game/scenes/templates/stage_element_templates.h"

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/colorlayers/color_circle_controller_no_inst.h"
#include "game/colorlayers/color_model.h"
#include "game/scenes/execution_order.h"
#include "game/scenes/scene_parts.h"
#include "game/scenes/strings_table.h"
#include "game/scenes/templates/color_templates.h"
#include "game/scenes/templates/stage_play_templates.h"
#include "game/stagedata/stage_load_manager.h"
#include "game/stagedata/stage_save_manager.h"
#include "game/stageplay/entrance.h"
#include "game/stageplay/goal.h"
#include "game/stageplay/main_manager.h"
#include "game/stageplay/ui_star_people.h"
#include "game/walkers/walker_templates.h"

namespace game {

namespace {

// Elements that no colour names look the same in every stage: a neutral stone grey.
const engine::render::MaterialPtr& NeutralBlockMaterial() {
  // Built on the first call and shared by all neutral blocks, so a change to this material shows
  // on every one of them.
  static const engine::render::MaterialPtr material =
      engine::render::MakeColorMaterial("Stone", glm::vec4(0.55f, 0.56f, 0.6f, 1.0f));
  return material;
}

const engine::render::MaterialPtr& PillerMaterial() {
  static const engine::render::MaterialPtr material =
      engine::render::MakeColorMaterial("Piller", glm::vec4(0.78f, 0.74f, 0.66f, 1.0f));
  return material;
}

// Shared by both templates, which differ only in name and material. The cube and the collider are
// both one unit wide, so what is drawn and what is hit agree; the static body keeps the element
// from falling or being pushed.
engine::GameObject* BuildElement(engine::World& inputWorld, const char* inputName,
                                 const engine::render::MaterialPtr& inputMaterial) {
  static const engine::render::MeshPtr cube = engine::render::Mesh::Cube(1.0f);
  engine::GameObject* element = inputWorld.CreateObject(inputName);
  const int ground = inputWorld.Layers().NameToLayer(LAYER_GROUND);
  // The outline camera made by CreateColorLayers draws the ground layer only, so an element needs
  // this layer to be outlined. When the name is not registered, the element keeps the layer it was
  // created with.
  if (ground >= 0) element->SetLayer(ground);
  element->AddComponent<engine::render::MeshRenderer>(cube, inputMaterial);
  element->AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::STATIC);
  element->AddComponent<engine::BoxCollider2D>(glm::vec2(1.0f, 1.0f));
  return element;
}

}  // namespace

engine::ObjectTemplate CubeTemplate() {
  return engine::ObjectTemplate{kCubeTemplate, [](engine::World& w) {
                                  return BuildElement(w, kCubeTemplate, NeutralBlockMaterial());
                                }};
}

engine::ObjectTemplate PillerTemplate() {
  return engine::ObjectTemplate{kPillerTemplate, [](engine::World& w) {
                                  return BuildElement(w, kPillerTemplate, PillerMaterial());
                                }};
}

std::vector<engine::ObjectTemplate> StageElementTemplates() {
  return {CubeTemplate(), PillerTemplate()};
}

namespace {

// Held in a function so the string exists from the first use on, whatever the order of start-up.
// Empty means that no path was chosen and the built-in resource is read.
std::string& StageFilePathSetting() {
  static std::string path;
  return path;
}

// A dark plate across the middle of the canvas: a headline that says the stage could not
// be loaded, and below it what went wrong. The scene's own home button stays above it and
// keeps working.
engine::GameObject* CreateStageErrorPanel(engine::World& inputWorld,
                                          engine::GameObject& inputCanvas,
                                          engine::ui::Label*& outLabel,
                                          engine::ui::Label*& outDetail) {
  // The plate reaches from -150 to 150 in height. The headline, 140 high at 60, fills -10 to 130
  // and the detail, 120 high at -75, fills -135 to -15, which leaves 5 units between them; keep
  // that gap when changing a size.
  engine::GameObject* panel = CreatePlaceholder(inputWorld, inputCanvas, "Stage Load Error",
                                                {0.0f, 0.0f}, {1100.0f, 300.0f});
  auto* plate = panel->AddComponent<engine::ui::Image>();
  plate->color = glm::vec4(0.08f, 0.08f, 0.1f, 0.85f);
  plate->raycastTarget = false;  // a message, not a control: taps go where they went before
  engine::GameObject* text = CreatePlaceholder(inputWorld, *panel, "Stage Load Error Text",
                                               {0.0f, 60.0f}, {1040.0f, 140.0f});
  outLabel = text->AddComponent<engine::ui::Label>();
  outLabel->fontSize = 34.0f;
  outLabel->color = glm::vec4(1.0f, 0.92f, 0.6f, 1.0f);
  // The details name the file and the parser's reason, as the log has them: for whoever
  // made the stage file, not translated.
  engine::GameObject* detail = CreatePlaceholder(inputWorld, *panel, "Stage Load Error Detail",
                                                 {0.0f, -75.0f}, {1040.0f, 120.0f});
  outDetail = detail->AddComponent<engine::ui::Label>();
  outDetail->fontSize = 26.0f;
  outDetail->color = glm::vec4(0.85f, 0.85f, 0.88f, 1.0f);
  // Starts hidden. The loader is given the panel and both labels, which is how it can fill them in
  // and show them.
  panel->SetActive(false);
  return panel;
}

}  // namespace

// Affects loaders added from now on; one that already exists keeps the text it was given.
void SetStageFilePath(const std::string& inputPath) {
  StageFilePathSetting() = inputPath;
}
const std::string& StageFilePath() {
  return StageFilePathSetting();
}

// Reads the stage file at once, so disk errors are known before the loader starts, but leaves
// reporting them to the loader. The parts are handed over as they are, null ones included.
StageLoadManager* AddStageLoader(engine::World& inputWorld, const StageLoaderParts& inputParts,
                                 int inputStageNumber, const std::string& inputStageFile) {
  // Declared here as well as in BuildStageFromFile, since this function can also be called on its
  // own.
  DeclareExecutionOrder(inputWorld);
  auto* loader = inputWorld.CreateObject("Stage Load Manager")->AddComponent<StageLoadManager>();
  loader->stageNumber = inputStageNumber;
  loader->_Entrance = inputParts.entrance;
  loader->_Goal = inputParts.goal;
  loader->_ColorCircleControllerNoInst = inputParts.controller;
  loader->stageDataRoot = inputParts.stageData;
  loader->stageElementTemplates = StageElementTemplates();
  loader->_ElementMaterials = ColorMaterials();
  // Without a canvas there is nowhere to put a message, so the error panel, labels and texts are
  // left unset.
  if (inputParts.canvas) {
    engine::ui::Label* label = nullptr;
    engine::ui::Label* detail = nullptr;
    loader->_ErrorPanel = CreateStageErrorPanel(inputWorld, *inputParts.canvas, label, detail);
    loader->_ErrorLabel = label;
    loader->_ErrorDetailLabel = detail;
    // Index 0 is Japanese and 1 the second language. Both are copied now, so the strings table has
    // to be loaded earlier; otherwise the headline is the bare id.
    for (int language = 0; language < 2; ++language)
      loader->_ErrorTexts[size_t(language)] =
          GameStrings().Text("error.stage_not_loaded", language);
  }

  // The argument wins over the program-wide path, and the built-in resource is used when both are
  // empty: with an empty argument and "my.csv" set, "my.csv" is read. There is no fallback to the
  // resource when a named file fails.
  const std::string& path = !inputStageFile.empty() ? inputStageFile : StageFilePath();
  const engine::text::TextResult text = path.empty()
                                            ? engine::text::ReadTextResource(kStageFileResource)
                                            : engine::text::ReadTextFile(path);
  // Set whether or not the read succeeded, so an error message can still name the file.
  loader->csvfileName = path.empty() ? std::string(kStageFileResource) : path;
  if (text)
    loader->csvfile = text.text;
  else
    loader->csvfileError =
        text.error.empty() ? std::string("the file could not be read") : text.error;
  return loader;
}

// The stage number goes to the loader unchecked, including the -1 that StageNumberOf returns for a
// scene name it cannot read.
void BuildStageFromFile(engine::World& inputWorld, int inputStageNumber, bool inputWithExporter) {
  DeclareExecutionOrder(inputWorld);
  // The record's walkers and first colour replace these once the loader has started;
  // a record that cannot be built leaves a stage with no walkers.
  StagePlayValues values;
  values.enterPeopleMax = 0;
  values.enterPeopleColor.clear();
  // The callback receives the entrance, goal, controller and canvas that the scene builder has
  // made, which the loader needs to point at. It captures this function's arguments by reference,
  // so it must run before this call returns and must not be stored.
  BuildStagePlayScene(
      inputWorld, values, PeopleTemplate(), {},
      [&](engine::World& inputSceneWorld, const StageScenePieces& inputPieces) {
        StageLoaderParts parts;
        parts.entrance = inputPieces.play.entrance;
        parts.goal = inputPieces.play.goal;
        parts.controller = inputPieces.controller;
        parts.stageData = inputPieces.stageData;
        parts.canvas = inputPieces.canvas;
        AddStageLoader(inputSceneWorld, parts, inputStageNumber);
        if (inputWithExporter)
          inputSceneWorld.CreateObject("Stage Save Manager")->AddComponent<StageSaveManager>();
      });
}

}  // namespace game
