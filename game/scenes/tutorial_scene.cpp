#include "game/scenes/tutorial_scene.h"

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/colorlayers/color_circle_controller_no_inst.h"
#include "game/colorlayers/color_model.h"
#include "game/scenes/scene_parts.h"
#include "game/scenes/setting_panel_part.h"
#include "game/scenes/templates/color_templates.h"
#include "game/scenes/templates/hud_layout.h"
#include "game/scenes/templates/stage_play_templates.h"
#include "game/scenes/templates/tutorial_templates.h"
#include "game/scenes/ui_build.h"
#include "game/services/save_notice.h"
#include "game/stageplay/goal.h"
#include "game/stageplay/main_manager.h"
#include "game/tutorial/image_blink.h"
#include "game/tutorial/sprite_anime_circle.h"
#include "game/tutorial/sprite_anime_slide.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/walkers/people_figure.h"
#include "game/walkers/walker_templates.h"

namespace game {

namespace {

using engine::GameObject;
using engine::World;
namespace ui = engine::ui;
namespace render = engine::render;

constexpr int kTextCount = 25;
constexpr glm::vec4 kPanelColor{0.1f, 0.1f, 0.12f, 0.85f};
// The texts stand in a plate at the top, between the title plate and the buttons on the
// right, clear of everything the script points at, on every screen shape.
constexpr HudPlace kTextPlate{{-85.0f, 215.0f}, {0.0f, 1.0f}};
constexpr glm::vec2 kTextPlateSize{660.0f, 146.0f};
constexpr float kTextSize = 30.0f;
constexpr HudPlace kNoticePlace{{0.0f, -185.0f}, {0.0f, -1.0f}};

// A block of the demonstration: drawn only, as nothing walks on it; tagged with its
// colour so the colour controller hides it, or untagged grey stone that stays. Blocks of
// the stage are on "Ground", where the outline camera sees them.
void Block(World& inputWorld, GameObject& inputParent, const std::string& inputName, int inputColor,
           glm::vec2 inputCenter, glm::vec2 inputSize, bool inputOnGround = true) {
  static const render::MaterialPtr stone =
      render::MakeColorMaterial("Stone", glm::vec4(0.55f, 0.56f, 0.6f, 1.0f));
  GameObject* block = inputWorld.CreateObject(inputName, &inputParent);
  render::MaterialPtr material = stone;
  if (inputColor >= 0) {
    block->SetTag(std::string(COLOR_NAMES[size_t(inputColor)]));
    material = ColorMaterials()[size_t(inputColor)];
  }
  if (inputOnGround) block->SetLayer(inputWorld.Layers().NameToLayer(LAYER_GROUND));
  block->GetTransform().SetLocalPosition({inputCenter, 0.0f});
  block->GetTransform().SetLocalScale({inputSize, 1.0f});
  block->AddComponent<render::MeshRenderer>(render::Mesh::Cube(), material);
}

void BuildStageBlocks(World& inputWorld, GameObject& inputStageData) {
  using L = TutorialLayout;
  Block(inputWorld, inputStageData, "Floor", -1, {0.0f, L::kFloorTop - 0.4f}, {12.0f, 0.8f});
  Block(inputWorld, inputStageData, "Red Wall", 1, {L::kWallX, L::kFloorTop + 0.65f},
        {0.35f, 1.3f});
  Block(inputWorld, inputStageData, "Green Step", 4, {4.6f, L::kFloorTop + 0.3f}, {0.8f, 0.6f});
}

// The doorway the walkers of a stage come out of, on a stone pedestal so that the pointer
// above it is close; here only its look.
void BuildDoorway(World& inputWorld, GameObject& inputParent, glm::vec2 inputPosition) {
  Block(inputWorld, inputParent, "Pedestal", -1,
        {inputPosition.x, (TutorialLayout::kFloorTop + inputPosition.y - 0.6f) * 0.5f},
        {1.3f, inputPosition.y - 0.6f - TutorialLayout::kFloorTop}, false);
  static const render::MaterialPtr frame =
      render::MakeColorMaterial("Entrance Frame", {0.22f, 0.22f, 0.26f, 1.0f});
  static const render::MaterialPtr opening =
      render::MakeColorMaterial("Entrance Opening", {0.05f, 0.05f, 0.07f, 1.0f});
  GameObject* doorway = inputWorld.CreateObject("Entrance", &inputParent);
  doorway->SetTag("Entrance");
  doorway->GetTransform().SetLocalPosition({inputPosition, 0.0f});
  GameObject* look = inputWorld.CreateObject("Entrance Frame", doorway);
  // Nearer than the colour ripples (z 0.199 and below), so a ripple passes behind it.
  look->GetTransform().SetLocalPosition({0.0f, 0.1f, 0.12f});
  look->GetTransform().SetLocalScale({1.1f, 1.4f, 0.1f});
  look->AddComponent<render::MeshRenderer>(render::Mesh::Cube(), frame);
  GameObject* hole = inputWorld.CreateObject("Entrance Opening", doorway);
  hole->GetTransform().SetLocalPosition({0.0f, 0.05f, 0.06f});
  hole->GetTransform().SetLocalScale({0.75f, 1.1f, 1.0f});
  hole->AddComponent<render::MeshRenderer>(render::Mesh::Quad(), opening);
}

struct TextGroup {
  GameObject* group = nullptr;
  std::vector<engine::Ref<ui::Label>> labels;
  ImageBlink* blink = nullptr;
};

TextGroup BuildTextGroup(World& inputWorld, GameObject& inputCanvas) {
  TextGroup out;
  out.group = CreateUiElement(inputWorld, &inputCanvas, "Tutorial Text Group", kTextPlate.reference,
                              kTextPlateSize);
  KeepAtHudPlace(*out.group, kTextPlate);
  // Nothing here takes the pointer: a tap on the texts is a tap on the screen.
  auto* plate = out.group->AddComponent<ui::Image>();
  plate->sprite = ui::Sprite::Shape(ui::ImageShape::ROUNDED_RECTANGLE, 20.0f);
  plate->color = kPanelColor;
  plate->raycastTarget = false;
  AddLightRim(*out.group);
  for (int i = 0; i < kTextCount; ++i) {
    GameObject* text = CreateTextLabel(inputWorld, *out.group, "Tutorial Text " + std::to_string(i),
                                       "tutorial." + std::to_string(i), {0.0f, 4.0f},
                                       kTextPlateSize - glm::vec2(48.0f, 20.0f), kTextSize);
    auto* label = text->GetComponent<ui::Label>();
    label->SetEnabled(false);
    out.labels.emplace_back(label);
  }
  // The prompt to tap: a small triangle in the plate's corner that blinks.
  GameObject* prompt = CreateUiElement(
      inputWorld, out.group, "Tap Prompt",
      kTextPlateSize * glm::vec2(0.5f, -0.5f) + glm::vec2(-22.0f, 18.0f), {22.0f, 22.0f});
  prompt->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
  auto* image = prompt->AddComponent<ui::Image>();
  image->sprite = ui::Sprite::Shape(ui::ImageShape::ICON_PLAY);
  image->raycastTarget = false;
  out.blink = prompt->AddComponent<ImageBlink>();
  out.blink->_BlinkImage = image;
  out.group->SetActive(false);
  return out;
}

// A walker figure that stands still: the look of a walker, registered with the colour
// controller by the director so it hides like one.
GameObject* BuildFigure(World& inputWorld, GameObject& inputParent, int inputIndex) {
  using L = TutorialLayout;
  GameObject* figure =
      inputWorld.CreateObject("Title People " + std::to_string(inputIndex), &inputParent);
  figure->GetTransform().SetLocalPosition({L::kFigures[inputIndex], -0.1f});
  BuildPeopleFigure(inputWorld, *figure, ColorMaterials()[size_t(L::kFigureColors[inputIndex])]);
  SetLayerRecursively(*figure, inputWorld.Layers().NameToLayer(LAYER_PEOPLE));
  return figure;
}

}  // namespace

void BuildTutorialScene(World& inputWorld) {
  using L = TutorialLayout;
  CreateServices(inputWorld);
  CreateMainCamera(inputWorld);
  GameObject& canvas = *CreateCanvas(inputWorld);
  InstallGameLayers(inputWorld.Layers());

  // The demonstration stage: blocks under "Stage Data" before the colour controller that
  // registers them; the figures; the entrance and the goal, which fly away when the
  // practice begins (they are never outlined, so the outline picture stays true).
  GameObject* stageData = inputWorld.CreateObject("Stage Data");
  BuildStageBlocks(inputWorld, *stageData);
  // The settings panel as in every stage: the tutorial stands still while it is open
  // (its script runs on the real clock, so only the colour ring waits), and the ring takes
  // no presses meanwhile.
  SettingPanelOptions panelOptions;
  panelOptions.openButton = SettingOpenButton::MENU;
  panelOptions.openButtonPosition = hud::kMenu.reference;
  panelOptions.pausesGame = true;
  const SettingPanelObjects settingPanel = CreateSettingPanel(inputWorld, canvas, panelOptions);
  KeepAtHudPlace(*settingPanel.openButton, hud::kMenu);
  AddLightRim(*settingPanel.openButton);
  ColorLayerObjects colors =
      CreateColorLayers(inputWorld, canvas, L::kInitBGColor, nullptr, settingPanel.group);

  GameObject* entrance = inputWorld.CreateObject("Tutorial Entrance");
  BuildDoorway(inputWorld, *entrance, L::kEntrance);
  GameObject* goalGroup = inputWorld.CreateObject("Tutorial Goal");
  Goal* goal = CreateGoal(inputWorld, L::kGoal, nullptr, nullptr);
  goal->Object().SetParent(goalGroup);
  GameObject* figures = inputWorld.CreateObject("Title People");
  std::vector<engine::Ref<GameObject>> titlePeople;
  std::vector<render::MaterialPtr> titleMaterials;
  for (int i = 0; i < 2; ++i) {
    titlePeople.emplace_back(BuildFigure(inputWorld, *figures, i));
    titleMaterials.push_back(ColorMaterials()[size_t(L::kFigureColors[i])]);
  }

  // The stage's buttons; of them the tutorial keeps home and language. The others are
  // shown as look-alikes while they are explained.
  StageButtonObjects buttons = CreateStageButtons(inputWorld, canvas);
  for (GameObject* unused : {buttons.buttonNext, buttons.buttonRetry, buttons.buttonSpeed})
    unused->Destroy();

  GameObject* fakeStarPeople = CreateFakeStarPeople(inputWorld, canvas);
  GameObject* fakeNext = CreateFakeNext(inputWorld, canvas);
  GameObject* fakeSpeed = CreateFakeButton(inputWorld, canvas, "Fake Speed", FakeButtonIcon::SPEED);
  GameObject* fakeRetry = CreateFakeButton(inputWorld, canvas, "Fake Retry", FakeButtonIcon::RETRY);

  GameObject* titlePlate = CreateUiElement(inputWorld, &canvas, "Panel Stage Number",
                                           hud::kStageNumber.reference, hud::kStageNumberSize);
  KeepAtHudPlace(*titlePlate, hud::kStageNumber);
  auto* plateImage = titlePlate->AddComponent<ui::Image>();
  plateImage->sprite = ui::Sprite::Shape(ui::ImageShape::ROUNDED_RECTANGLE, 12.0f);
  plateImage->color = {0.1f, 0.1f, 0.12f, 0.75f};
  plateImage->raycastTarget = false;
  AddLightRim(*titlePlate);
  CreateTextLabel(inputWorld, *titlePlate, "Stage Number", "tutorial.title", {0.0f, 0.0f},
                  {210.0f, 56.0f}, 28.0f);

  // The hint sprites, in front of the ring.
  auto at = [](glm::vec2 inputPosition) { return glm::vec3(inputPosition, L::kHintDepth); };
  std::vector<engine::Ref<GameObject>> sprites{
      CreateHintSprite(inputWorld, "Hint Press", HintLook::PRESS, at(L::kPressPoint)),
      CreateHintSprite(inputWorld, "Hint Release", HintLook::RELEASE, at(L::kPressPoint)),
      CreateHintSprite(inputWorld, "Hint Slide", HintLook::FINGER, at(L::kPressPoint), true),
      CreateHintSprite(inputWorld, "Hint Circle", HintLook::FINGER, at(L::kPressPoint), true),
      CreateHintSprite(inputWorld, "Hint Arrow 0", HintLook::ARROW, at({0.0f, 0.0f})),
      CreateHintSprite(inputWorld, "Hint Arrow 1", HintLook::ARROW, at({0.0f, 0.0f}))};
  auto* slide = sprites[2]->AddComponent<SpriteAnimeSlide>();
  slide->_ColorCircle = colors.colorCircle;
  auto* circle = sprites[3]->AddComponent<SpriteAnimeCircle>();
  circle->_ColorCircle = colors.colorCircle;

  std::vector<engine::Ref<GameObject>> pointers{
      CreatePointerImage(inputWorld, canvas, "Pointer Image 0", false),
      CreatePointerImage(inputWorld, canvas, "Pointer Image 1", true)};
  TextGroup texts = BuildTextGroup(inputWorld, canvas);

  // The stage state machine with the texts of every stage; the tutorial starts in a state
  // of its own, so only the clear and the prompt for the next stage ever show.
  MainManager* main = CreateMainManager(inputWorld, canvas);
  main->_EdgeImageObject = colors.edgeImage;
  main->panelStageNumber = titlePlate;

  // Room kept for the save notice: low in the middle, as the texts stand at the top.
  GameObject* noticePlace = CreateUiElement(inputWorld, &canvas, SaveNotice::kNoticePlace,
                                            kNoticePlace.reference, hud::kNoticeSize);
  KeepAtHudPlace(*noticePlace, kNoticePlace);

  // The tutorial opens like every stage, behind the cover whose hole grows.
  StageStartTemplate().Instantiate(inputWorld);

  // The celebration spreads from the middle of the view, where the practice took place.
  GameObject* directorObject = inputWorld.CreateObject("Tutorial Manager");
  auto* director = directorObject->AddComponent<TutorialManager>();
  director->_TextGroup = texts.group;
  director->_TutorialTexts = texts.labels;
  director->_HintSprites = sprites;
  director->_PointerImages = pointers;
  director->_FakeStarPeople = fakeStarPeople;
  director->_FakeNext = fakeNext;
  director->_FakeSpeed = fakeSpeed;
  director->_FakeRetry = fakeRetry;
  director->_Menu = settingPanel.openButton;
  director->_ImageBlink = texts.blink;
  director->_ColorCircle = colors.colorCircle;
  director->_ColorCircleControllerNoInst = colors.controller;
  director->_EffectGoal = CelebrationTemplate();
  director->_StageObject = {entrance, goalGroup};
  director->_TitlePeople = titlePeople;
  director->_TitleMaterial = titleMaterials;
}

}  // namespace game
