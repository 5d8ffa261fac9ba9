/*
 * Builds the objects of a playable stage in code: the effect templates, the entrance, the goal,
 * the star panel, the buttons, the state texts, and finally a complete scene around them.
 * BuildStagePlayScene drives the rest: it makes the canvas, settings panel and colour layers, lets
 * CreateStagePlay build and link the pieces, then gives their pointers to the main manager, the
 * keyboard shortcuts and the dead end notice. Creation order follows those pointers, since each
 * piece is passed the ones it depends on. Effects travel as templates, stored in a component and
 * built only when instantiated. Many parts start inactive and wait for a component to show them.
 */
#include "game/scenes/templates/stage_play_templates.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_label.h"
#include "engine/ui/ui_event.h"
#include "game/colorlayers/color_circle_controller_no_inst.h"
#include "game/colorlayers/color_model.h"
#include "game/effects/effect_circle_goal_last.h"
#include "game/effects/effect_goal.h"
#include "game/effects/effect_white_sprite_fade_in.h"
#include "game/frontend/button_go_to_select.h"
#include "game/scenes/scene_parts.h"
#include "game/scenes/templates/color_templates.h"
#include "game/scenes/templates/hud_colors.h"
#include "game/scenes/templates/hud_layout.h"
#include "game/scenes/ui_build.h"
#include "game/services/save_notice.h"
#include "game/settings/keyboard_shortcuts.h"
#include "game/stageplay/button_poor_next.h"
#include "game/stageplay/button_speed_toggle.h"
#include "game/stageplay/dead_end_notice.h"
#include "game/stageplay/entrance.h"
#include "game/stageplay/goal.h"
#include "game/stageplay/main_manager.h"
#include "game/stageplay/poor_next_button_group.h"
#include "game/stageplay/stage_buttons.h"
#include "game/stageplay/ui_star_people.h"
#include "game/walkers/walker_templates.h"
#include "game/widgets/screen_edge_anchor.h"

namespace game {

namespace {

using engine::GameObject;
using engine::World;
namespace ui = engine::ui;
namespace render = engine::render;

using hud::kButtonColor;
using hud::kGold;
using hud::kIconGrey;
using hud::kPanelColor;
using hud::kShadowColor;
using hud::kStarGrey;
constexpr glm::vec4 kStateTextRim{0.08f, 0.08f, 0.12f, 1.0f};
// At font size 120 an eighth is 15, so the rim is 0.55 * 15 = 8.25 units wide. It scales with the
// text, so small and large state texts look alike.
constexpr float kStateTextRimWidth = 0.55f;  // of an eighth of the font size

// For fixed text such as figures and stars: no localizer is attached, so the string stays as given
// until code changes it. Wrapping is off, so a long string runs past its box instead of breaking.
ui::Label* AddLabel(GameObject& inputObject, const std::string& inputText, float inputSize,
                    glm::vec4 inputColor) {
  auto* label = inputObject.AddComponent<ui::Label>();
  label->text = inputText;
  label->fontSize = inputSize;
  label->color = inputColor;
  label->wrap = false;
  return label;
}

// A round button with an icon at its HUD place; its image takes the presses.
GameObject* IconButton(World& inputWorld, GameObject& inputCanvas, const std::string& inputName,
                       const HudPlace& inputPlace, float inputSize, ui::ImageShape inputIcon,
                       ui::Button*& outButton) {
  // The element is created at the reference position, and KeepAtHudPlace then gets the same place,
  // so both must come from one HudPlace.
  GameObject* object = CreateUiElement(inputWorld, &inputCanvas, inputName, inputPlace.reference,
                                       {inputSize, inputSize});
  KeepAtHudPlace(*object, inputPlace);
  AddImage(*object, ui::ImageShape::CIRCLE, kButtonColor);
  AddLightRim(*object);
  outButton = object->AddComponent<ui::Button>();
  // The child's name matters: CreateStageButtons and BuildStagePlayScene find this object again
  // with FindDescendant("Icon"). Renaming it would silently skip the skip-button's reshaping and
  // leave the dead end notice without its retry icon.
  GameObject* icon = CreateUiElement(inputWorld, object, "Icon", {0.0f, 0.0f},
                                     {inputSize * 0.6f, inputSize * 0.6f});
  // The icon lies over the middle of the circle, so it is taken out of hit testing; otherwise it
  // would be the target of presses meant for the button.
  AddImage(*icon, inputIcon, glm::vec4(1.0f))->raycastTarget = false;
  return object;
}

// T must derive from StageButton: the new component is bound through a StageButton pointer and
// StageButton::OnClick, so one helper serves the home, retry, language and next buttons.
template <class T>
GameObject* StageButtonObject(World& inputWorld, GameObject& inputCanvas,
                              const std::string& inputName, const HudPlace& inputPlace,
                              ui::ImageShape inputIcon) {
  // Filled by IconButton through its reference parameter, and so valid only after that call.
  ui::Button* button = nullptr;
  GameObject* object = IconButton(inputWorld, inputCanvas, inputName, inputPlace, hud::kButtonSize,
                                  inputIcon, button);
  auto* component = object->AddComponent<T>();
  button->onClick.AddListener(ui::Bind<StageButton>(component, &StageButton::OnClick));
  return object;
}

// A state text, inactive: it stands over whatever lies behind it (the white the stages
// open with, any of the ten background colours, the celebration's white cover), so it is
// white letters in a dark rim, which read on all of them.
GameObject* StateText(World& inputWorld, GameObject& inputParent, const char* inputName,
                      const char* inputId, glm::vec2 inputPosition, float inputSize) {
  // The box is 1.6 times the font size high, for example 192 units for size 120, which leaves room
  // for the rim and for letters that reach below the line.
  GameObject* object = CreatePlaceholder(inputWorld, inputParent, inputName, inputPosition,
                                         {1100.0f, inputSize * 1.6f});
  auto* label = object->AddComponent<ui::RichLabel>();
  label->fontSize = inputSize;
  label->wrap = false;
  label->color = glm::vec4(1.0f);
  label->outlineColor = kStateTextRim;
  label->outlineWidth = kStateTextRimWidth;
  // The plain kind of localizer: it leaves the rim as it is.
  AddTextLocalizers(*object, inputId, int(inputSize));
  // Callers that put the text inside a plate switch it back on and toggle the plate instead,
  // because an active child still stays hidden under an inactive parent.
  object->SetActive(false);
  return object;
}

}  // namespace

// ---- effect templates

engine::ObjectTemplate WhiteCoverTemplate() {
  // Both the last goal ripple and the poor-next button carry this template, so a change here shows
  // in both transitions. The lambda runs once per instantiation and builds a fresh cover each
  // time.
  return engine::ObjectTemplate{"Effect White Sprite Fade In", [](World& w) {
                                  GameObject* cover = w.CreateObject("Effect White Sprite Fade In");
                                  auto* sprite = cover->AddComponent<render::SpriteRenderer>();
                                  // Far larger than any view the camera profiles give, so it covers
                                  // every screen.
                                  sprite->sprite.size = {200.0f, 200.0f};
                                  // White with zero alpha: the cover is invisible at first, and
                                  // the fade component gets the renderer whose colour it works on.
                                  sprite->color = {1.0f, 1.0f, 1.0f, 0.0f};
                                  auto* fade = cover->AddComponent<EffectWhiteSpriteFadeIn>();
                                  fade->_SpriteRenderer = sprite;
                                  return cover;
                                }};
}

// The celebration's last ripple, which brings its own white cover template along. Templates nest
// this way: the celebration holds this one, and this one holds the cover, yet no object exists
// until each is instantiated.
engine::ObjectTemplate GoalLastRippleTemplate() {
  return engine::ObjectTemplate{
      "Effect Circle Goal Last", [](World& w) {
        // A function-local static, so the mesh is built at the first ripple and shared by later
        // ones. Size differences belong in the transform; editing the mesh would change every
        // ripple.
        static const render::MeshPtr disc = render::Mesh::Disc(kColorRippleMeshRadius, 96);
        GameObject* ripple = w.CreateObject("Effect Circle Goal Last");
        ripple->GetTransform().SetLocalScale(
            {kColorRippleStartScale, kColorRippleStartScale, 1.0f});
        // Takes the entry at index 8, so ColorMaterials() must hold at least nine entries, and
        // reordering that list changes this ripple's colour.
        auto* renderer = ripple->AddComponent<render::MeshRenderer>(disc, ColorMaterials()[8]);
        auto* last = ripple->AddComponent<EffectCircleGoalLast>();
        last->_Renderer = renderer;
        last->_EffectWhiteSprite = WhiteCoverTemplate();
        return ripple;
      }};
}

// The created object has no renderer of its own. It only carries the EffectGoal component with the
// two ripple templates and the colour materials, and all of them must be set before the effect
// releases anything.
engine::ObjectTemplate CelebrationTemplate() {
  return engine::ObjectTemplate{"Effect Goal", [](World& w) {
                                  GameObject* releaser = w.CreateObject("Effect Goal");
                                  auto* effect = releaser->AddComponent<EffectGoal>();
                                  effect->_EffectCircle = ColorRippleTemplate();
                                  effect->_EffectCircleGoalLast = GoalLastRippleTemplate();
                                  effect->materialColor = ColorMaterials();
                                  return releaser;
                                }};
}

// One walker symbol for the star panel, which gets this template as peopleIconTemplate.
engine::ObjectTemplate PeopleIconTemplate() {
  return engine::ObjectTemplate{
      "People Icon", [](World& w) {
        GameObject* icon = w.CreateObject("People Icon");
        icon->AddComponent<ui::RectTransform>()->SetSize(40.0f, 40.0f);
        AddImage(*icon, ui::ImageShape::ICON_WALKER, kIconGrey)->raycastTarget = false;
        auto* outline = icon->AddComponent<ui::Outline>();
        outline->effectColor = {1.0f, 1.0f, 1.0f, 0.8f};
        outline->effectDistance = {2.0f, -2.0f};
        // The outline is added ready-made but switched off, so highlighting an icon later takes
        // only enabling the component, not building it.
        outline->SetEnabled(false);
        return icon;
      }};
}

// ---- stage pieces

Entrance* CreateEntrance(World& inputWorld, GameObject& inputStageNumberPanel,
                         const StagePlayValues& inputValues,
                         const engine::ObjectTemplate& inputPeopleTemplate,
                         ColorCircleControllerNoInst* inputController) {
  // Needs the stage number panel to exist already, because the walker count is built as a child of
  // it. The doorway itself stands in the world, not on the canvas.
  GameObject* object = inputWorld.CreateObject("Entrance");
  object->SetTag("Entrance");
  object->GetTransform().SetLocalPosition({inputValues.entrancePosition, 0.0f});
  // A doorway: a dark frame with a lighter opening, behind the walkers.
  static const render::MaterialPtr frame =
      render::MakeColorMaterial("Entrance Frame", {0.22f, 0.22f, 0.26f, 1.0f});
  // Both materials are static and shared by every entrance built while the program runs, so
  // recolouring one through its material would affect later stages too.
  static const render::MaterialPtr opening =
      render::MakeColorMaterial("Entrance Opening", {0.05f, 0.05f, 0.07f, 1.0f});
  GameObject* look = inputWorld.CreateObject("Entrance Frame", object);
  look->GetTransform().SetLocalPosition({0.0f, 0.1f, 0.3f});
  look->GetTransform().SetLocalScale({1.1f, 1.4f, 0.2f});
  look->AddComponent<render::MeshRenderer>(render::Mesh::Cube(), frame);
  GameObject* hole = inputWorld.CreateObject("Entrance Opening", object);
  // Depth keeps the opening visible: the frame is 0.2 deep around z 0.3, so its near face is at
  // 0.2, and the quad at 0.15 lies 0.05 in front of it. Moving the quad past 0.2 would bury it in
  // the frame.
  hole->GetTransform().SetLocalPosition({0.0f, 0.05f, 0.15f});
  hole->GetTransform().SetLocalScale({0.75f, 1.1f, 1.0f});
  hole->AddComponent<render::MeshRenderer>(render::Mesh::Quad(), opening);

  // The component is added after the look is built and takes its timing, number and colours of
  // walkers from the stage's values. The people template is what it has to create walkers from.
  auto* entrance = object->AddComponent<Entrance>();
  entrance->enterTimeInterval = inputValues.enterTimeInterval;
  entrance->enterPeopleMax = inputValues.enterPeopleMax;
  entrance->enterPeopleColor = inputValues.enterPeopleColor;
  entrance->stageStarPeople = inputValues.stageStarPeople;
  entrance->materialColor = ColorMaterials();
  entrance->_People = inputPeopleTemplate;
  entrance->_ColorCircleControllerNoInst = inputController;

  // The count of walkers still to come, beside the stage number.
  GameObject* plate = CreateUiElement(inputWorld, &inputStageNumberPanel, "Enter People Count",
                                      hud::kEnterCount.reference - hud::kStageNumber.reference,
                                      hud::kEnterCountSize);
  // The plate is a child of the stage number panel, so its position was given as the difference of
  // the two HUD references. It therefore moves and hides together with that panel.
  AddImage(*plate, ui::ImageShape::ROUNDED_RECTANGLE, kPanelColor, 12.0f)->raycastTarget = false;
  AddLightRim(*plate);
  GameObject* figure = CreateUiElement(inputWorld, plate, "Icon", {-30.0f, 0.0f}, {40.0f, 40.0f});
  AddImage(*figure, ui::ImageShape::ICON_WALKER, glm::vec4(1.0f))->raycastTarget = false;
  GameObject* count = CreateUiElement(inputWorld, plate, "Count", {24.0f, 0.0f}, {60.0f, 56.0f});
  // The text starts at the full number of walkers, so the plate is right before the first one
  // enters. The entrance keeps the label so that it can update the figure.
  entrance->_CountLabel =
      AddLabel(*count, std::to_string(inputValues.enterPeopleMax), 40.0f, glm::vec4(1.0f));
  return entrance;
}

// The entrance and the star panel must be created first, since the goal stores pointers to both.
Goal* CreateGoal(World& inputWorld, glm::vec2 inputPosition, Entrance* inputEntrance,
                 UIStarPeople* inputStarPanel) {
  GameObject* object = inputWorld.CreateObject("Goal");
  // The tag differs from the object's name: code that looks for the goal by tag has to use "Exit".
  object->SetTag("Exit");
  object->GetTransform().SetLocalPosition({inputPosition, 0.0f});
  static const render::MeshPtr disc = render::Mesh::Disc(0.5f, 48);
  // HSV with hue 0, full saturation and value 0.5 gives a dark red, (0.5, 0, 0). The material is
  // shared by every goal, so a tint meant for one goal must not be written into it.
  static const render::MaterialPtr material =
      render::MakeColorMaterial("Goal", render::HsvToRgb(0.0f, 1.0f, 0.5f));
  auto* renderer = object->AddComponent<render::MeshRenderer>(disc, material);
  // The trigger is narrower than the disc: the disc reaches 0.5 to each side, the box only 0.3, so
  // a walker is already 0.2 inside the visible edge when it touches. As a trigger it does not
  // block the way.
  auto* trigger = object->AddComponent<engine::BoxCollider2D>(glm::vec2(0.6f, 1.0f));
  trigger->SetIsTrigger(true);

  auto* goal = object->AddComponent<Goal>();
  goal->_Renderer = renderer;
  goal->_EffectThinCircle = ThinRippleTemplate();
  goal->_EffectGoal = CelebrationTemplate();
  goal->_UIStarPeople = inputStarPanel;
  goal->_Entrance = inputEntrance;
  return goal;
}

// Builds the prompt that offers the next stage, still hidden. The button's _UIStarPeople stays
// unset here, because the star panel itself needs this group first; CreateStagePlay adds that link
// afterwards.
PoorNextObjects CreatePoorNextGroup(World& inputWorld, GameObject& inputCanvas) {
  PoorNextObjects out;
  // The group places itself in this frame, which keeps to the left edge.
  GameObject* frame = CreateUiElement(inputWorld, &inputCanvas, "Poor Next Frame",
                                      hud::kPoorNextFrame.reference, kReferenceCanvas);
  KeepAtHudPlace(*frame, hud::kPoorNextFrame);
  out.group = CreateUiElement(inputWorld, frame, "Poor Next Button",
                              {PoorNextSlide::kPositionX, -460.0f}, hud::kPoorNextSize);
  auto* slide = out.group->AddComponent<PoorNextButtonGroup>();

  GameObject* buttonObject =
      CreateUiElement(inputWorld, out.group, "Button Poor Next", {0.0f, 0.0f}, hud::kPoorNextSize);
  AddImage(*buttonObject, ui::ImageShape::ROUNDED_RECTANGLE, {0.95f, 0.95f, 0.97f, 1.0f}, 24.0f);
  auto* button = buttonObject->AddComponent<ui::Button>();
  // Clickable only once the slide has ended.
  button->SetEnabled(false);
  // The slide component needs this pointer to make the button clickable; without it the button
  // would stay disabled.
  slide->_PoorNextButton = button;
  out.button = buttonObject->AddComponent<ButtonPoorNext>();
  out.button->_EffectWhiteSpriteFadeIn = WhiteCoverTemplate();
  button->onClick.AddListener(ui::Bind(out.button, &ButtonPoorNext::OnClick));

  GameObject* play =
      CreateUiElement(inputWorld, buttonObject, "Icon", {70.0f, 0.0f}, {56.0f, 56.0f});
  AddImage(*play, ui::ImageShape::ICON_PLAY, {0.15f, 0.15f, 0.18f, 1.0f})->raycastTarget = false;
  const char* badgeTexts[2] = {"\u2605", "\u2605\u2605"};
  for (int i = 0; i < 2; ++i) {
    // Both badges sit at the same spot, so they start hidden and only one should be shown at a
    // time. Index 0 is the one-star badge and index 1 the two-star badge, an order that StarBase
    // keeps.
    GameObject* badge = CreateUiElement(inputWorld, buttonObject, i == 0 ? "One Star" : "Two Stars",
                                        {-30.0f, 0.0f}, {140.0f, 80.0f});
    AddLabel(*badge, badgeTexts[i], 56.0f, kGold);
    badge->SetActive(false);
    out.button->StarBase[size_t(i)] = badge;
  }
  // Switched off only after the children are set up. The star panel and the main manager both
  // receive this same group object.
  out.group->SetActive(false);
  return out;
}

// Builds a vertical bar with room for walker icons and three star markers beside it, then hands
// every part to UIStarPeople. The entrance, the controller and the poor-next group must already
// exist.
UIStarPeople* CreateStarPanel(World& inputWorld, GameObject& inputCanvas, Entrance* inputEntrance,
                              ColorCircleControllerNoInst* inputController,
                              GameObject* inputPoorNextGroup) {
  GameObject* panel = CreateUiElement(inputWorld, &inputCanvas, "Star People",
                                      hud::kStarPanel.reference, {72.0f, 720.0f});
  KeepAtHudPlace(*panel, hud::kStarPanel);
  auto* stars = panel->AddComponent<UIStarPeople>();

  // The shadow is 72 wide and the base 56, which leaves an 8-unit dark margin on each side. The
  // shadow is created first so that the base comes after it among the panel's children.
  GameObject* shadow =
      CreateUiElement(inputWorld, panel, "Image Shadow", {0.0f, 0.0f}, {72.0f, 100.0f});
  AddImage(*shadow, ui::ImageShape::ROUNDED_RECTANGLE, kShadowColor, 30.0f)->raycastTarget = false;
  GameObject* base =
      CreateUiElement(inputWorld, panel, "Image Base", {0.0f, 0.0f}, {56.0f, 100.0f});
  AddImage(*base, ui::ImageShape::ROUNDED_RECTANGLE, kPanelColor, 24.0f)->raycastTarget = false;
  AddLightRim(*base);
  stars->_ImageShadow = shadow->GetComponent<ui::RectTransform>();
  stars->_ImageBase = base->GetComponent<ui::RectTransform>();
  stars->_PeopleGroup =
      CreateUiElement(inputWorld, panel, "People Group", {0.0f, 0.0f}, {56.0f, 720.0f});
  stars->peopleIconTemplate = PeopleIconTemplate();

  // The markers stand just right of the bar.
  GameObject* markers =
      CreateUiElement(inputWorld, panel, "Star Group", {52.0f, 0.0f}, {48.0f, 720.0f});
  // All three markers start at the same point. Each has a backing, an outline and a star, stored
  // under the same index in four arrays, so the loop bound must match the size of those arrays.
  for (size_t i = 0; i < 3; ++i) {
    GameObject* marker = CreateUiElement(inputWorld, markers, "Star Base " + std::to_string(i + 1),
                                         {0.0f, 0.0f}, {44.0f, 44.0f});
    GameObject* backing =
        CreateUiElement(inputWorld, marker, "Star Base Image", {0.0f, 0.0f}, {44.0f, 44.0f});
    AddImage(*backing, ui::ImageShape::ROUNDED_RECTANGLE, kPanelColor, 10.0f)->raycastTarget =
        false;
    AddLightRim(*backing);
    GameObject* outline =
        CreateUiElement(inputWorld, marker, "Star Mark Outline", {0.0f, 0.0f}, {44.0f, 44.0f});
    AddImage(*outline, ui::ImageShape::STAR, glm::vec4(1.0f))->raycastTarget = false;
    outline->SetActive(false);
    // The star is 36 units and the outline star behind it 44, so switching the outline on shows a
    // white edge of about 4 units around the mark.
    GameObject* mark =
        CreateUiElement(inputWorld, marker, "Star Mark Image", {0.0f, 0.0f}, {36.0f, 36.0f});
    auto* markImage = AddImage(*mark, ui::ImageShape::STAR, kStarGrey);
    markImage->raycastTarget = false;
    stars->_StarBase[i] = marker;
    stars->_StarBaseImage[i] = backing;
    stars->_StarMarkImage[i] = markImage;
    stars->_StarMarkImageOutline[i] = outline;
  }

  // Each label stands just right of its own marker, at its threshold's height: the
  // markers of two thresholds are at least one icon (48 units) apart, and where they
  // coincide only one of the labels is ever shown. They go with the panel when the
  // prompt for the next stage comes up.
  auto starLabel = [&](GameObject* inputMarker, const char* inputName, const char* inputText) {
    // Positions are centres: a 100-unit box centred at 80 begins at 30, which is 8 units past the
    // marker's right edge at 22. Left alignment then keeps the stars close to the marker.
    GameObject* label =
        CreateUiElement(inputWorld, inputMarker, inputName, {30.0f + 50.0f, 0.0f}, {100.0f, 48.0f});
    auto* text = label->AddComponent<ui::RichLabel>();
    text->text = inputText;
    text->fontSize = 40.0f;
    text->wrap = false;
    text->alignment = ui::TextAlignment::MIDDLE_LEFT;
    text->color = kGold;
    text->outlineColor = kStateTextRim;
    // Relative to the font size like the state texts' rim: 40 / 8 * 0.8 = 4 units.
    text->outlineWidth = 0.8f;
    label->SetActive(false);
    return label;
  };
  // Has to follow the loop that fills _StarBase, since each label becomes a child of its marker
  // and moves with it. Only the first two markers get a label.
  stars->_OneStarLabel = starLabel(stars->_StarBase[0].Get(), "One Star Label", "\u2605");
  stars->_TwoStarLabel = starLabel(stars->_StarBase[1].Get(), "Two Star Label", "\u2605\u2605");

  stars->_PeopleSprite = ui::Sprite::Shape(ui::ImageShape::ICON_WALKER);
  stars->_Entrance = inputEntrance;
  stars->_ColorCircleControllerNoInst = inputController;
  stars->_PoorNextButton = inputPoorNextGroup;
  return stars;
}

GameObject* CreateStageNumberPanel(World& inputWorld, GameObject& inputCanvas) {
  GameObject* panel = CreateUiElement(inputWorld, &inputCanvas, "Panel Stage Number",
                                      hud::kStageNumber.reference, hud::kStageNumberSize);
  KeepAtHudPlace(*panel, hud::kStageNumber);
  AddImage(*panel, ui::ImageShape::ROUNDED_RECTANGLE, kPanelColor, 12.0f)->raycastTarget = false;
  AddLightRim(*panel);
  const std::string& name = inputWorld.ActiveSceneName();
  std::string suffix;
  // rfind from position 0 tests for the prefix alone. "Stage12" gives " 12"; "StageModel" and
  // names without the prefix give an empty suffix. Any other name starting with "Stage" shows its
  // remainder, digits or not, so new scene names need care.
  if (name.rfind("Stage", 0) == 0 && name != "StageModel") suffix = " " + name.substr(5);
  CreateTextLabel(inputWorld, *panel, "Stage Number", "stage.number", {0.0f, 0.0f}, {210.0f, 56.0f},
                  36.0f, suffix);
  return panel;
}

// The first four buttons share StageButtonObject; the select and speed buttons have components of
// their own and are bound separately below.
StageButtonObjects CreateStageButtons(World& inputWorld, GameObject& inputCanvas) {
  StageButtonObjects out;
  out.buttonHome = StageButtonObject<ButtonHome>(inputWorld, inputCanvas, "Button Home", hud::kHome,
                                                 ui::ImageShape::ICON_HOME);
  out.buttonRetry = StageButtonObject<ButtonRetry>(inputWorld, inputCanvas, "Button Retry",
                                                   hud::kRetry, ui::ImageShape::ICON_RETRY);
  out.buttonLanguage = StageButtonObject<ButtonLanguage>(
      inputWorld, inputCanvas, "Button Language", hud::kLanguage, ui::ImageShape::ICON_LANGUAGE);
  out.buttonNext = StageButtonObject<ButtonNext>(inputWorld, inputCanvas, "Button Next", hud::kNext,
                                                 ui::ImageShape::ICON_PLAY);
  // "Skip to the next stage": the triangle with a bar after it, so it does not read as
  // "play" or "resume".
  if (GameObject* triangle = out.buttonNext->FindDescendant("Icon")) {
    auto* rect = triangle->GetComponent<ui::RectTransform>();
    // Shrink first, measure after: the bar's height is taken from the new size. For a 100-unit
    // button the icon goes from 60 to 51, and the bar becomes 0.8 * 51 = 40.8 high.
    rect->SetSize(rect->size * 0.85f);
    rect->SetAnchoredPosition({-5.0f, 0.0f});
    GameObject* bar = CreateUiElement(inputWorld, out.buttonNext, "Icon Bar", {15.0f, 0.0f},
                                      {7.0f, rect->size.y * 0.8f});
    AddImage(*bar, ui::ImageShape::ROUNDED_RECTANGLE, glm::vec4(1.0f), 2.0f)->raycastTarget = false;
  }

  // Reused for both buttons below: each IconButton call overwrites it, so a listener has to be
  // added before the next call.
  ui::Button* button = nullptr;
  // The list of stages, remembering this one's column.
  out.buttonSelect = IconButton(inputWorld, inputCanvas, "Button Go To Select", hud::kSelect,
                                hud::kButtonSize, ui::ImageShape::ICON_GRID, button);
  auto* toSelect = out.buttonSelect->AddComponent<ButtonGoToSelect>();
  button->onClick.AddListener(ui::Bind(toSelect, &ButtonGoToSelect::OnClick));

  out.buttonSpeed = IconButton(inputWorld, inputCanvas, "Button Speed", hud::kSpeed,
                               hud::kSpeedButtonSize, ui::ImageShape::ICON_FAST_FORWARD, button);
  auto* toggle = out.buttonSpeed->AddComponent<ButtonSpeedToggle>();
  // This is the round background, not the icon, because GetComponent looks at the button object
  // itself. The next line replaces the colour IconButton gave it, so the toggle starts in its
  // normal state.
  toggle->_Image = out.buttonSpeed->GetComponent<ui::Image>();
  toggle->_Image->color = ButtonSpeedToggle::kNormalColor;
  button->onClick.AddListener(ui::Bind(toggle, &ButtonSpeedToggle::OnClick));
  return out;
}

// The order is fixed by what each piece needs: the panel carries the entrance's count, the star
// panel takes the entrance and the poor-next group, and the goal takes the entrance and the star
// panel.
StagePlayObjects CreateStagePlay(World& inputWorld, GameObject& inputCanvas,
                                 const StagePlayValues& inputValues,
                                 const engine::ObjectTemplate& inputPeopleTemplate,
                                 ColorCircleControllerNoInst* inputController) {
  StagePlayObjects out;
  out.panelStageNumber = CreateStageNumberPanel(inputWorld, inputCanvas);
  out.entrance = CreateEntrance(inputWorld, *out.panelStageNumber, inputValues, inputPeopleTemplate,
                                inputController);
  out.poorNext = CreatePoorNextGroup(inputWorld, inputCanvas);
  out.starPeople =
      CreateStarPanel(inputWorld, inputCanvas, out.entrance, inputController, out.poorNext.group);
  // Closes the loop between the two: the panel already points to the button's group, and only now
  // can the button point back to the panel.
  out.poorNext.button->_UIStarPeople = out.starPeople;
  out.goal = CreateGoal(inputWorld, inputValues.goalPosition, out.entrance, out.starPeople);
  out.buttons = CreateStageButtons(inputWorld, inputCanvas);
  return out;
}

// Creates the manager and its texts only. The buttons, edge image, stage number panel and star
// panel it also refers to are left for the caller to set.
MainManager* CreateMainManager(World& inputWorld, GameObject& inputCanvas) {
  auto* main = inputWorld.CreateObject("Main Manager")->AddComponent<MainManager>();
  // The four state texts below share one position and size, so showing two at once would print
  // them over each other. All of them start hidden.
  main->startText =
      StateText(inputWorld, inputCanvas, "Start Text", "stage.start", {0.0f, 40.0f}, 120.0f);
  main->goodText =
      StateText(inputWorld, inputCanvas, "Good Text", "stage.good", {0.0f, 40.0f}, 120.0f);
  main->greatText =
      StateText(inputWorld, inputCanvas, "Great Text", "stage.great", {0.0f, 40.0f}, 120.0f);
  main->clearText =
      StateText(inputWorld, inputCanvas, "Clear Text", "stage.clear", {0.0f, 40.0f}, 120.0f);
  // The prompt also sits on a dark plate, so that it reads as something to act on.
  GameObject* next =
      CreateUiElement(inputWorld, &inputCanvas, "Next Text", {0.0f, -160.0f}, {560.0f, 84.0f});
  // A corner radius of 42 is half the plate's height of 84, which makes the ends full half
  // circles.
  AddImage(*next, ui::ImageShape::ROUNDED_RECTANGLE, kPanelColor, 42.0f)->raycastTarget = false;
  AddLightRim(*next);
  // The label is switched on at once, since nextText refers to the plate: toggling the plate shows
  // or hides both.
  StateText(inputWorld, *next, "Next Label", "stage.next", {0.0f, 0.0f}, 48.0f)->SetActive(true);
  main->nextText = next;
  next->SetActive(false);
  return main;
}

// Either callback may be empty and is then skipped. The blocks callback runs early, with the world
// and the "Stage Data" object; the add-ons callback runs last, when every piece can be handed to
// it.
void BuildStagePlayScene(World& inputWorld, const StagePlayValues& inputValues,
                         const engine::ObjectTemplate& inputPeopleTemplate,
                         const std::function<void(World&, GameObject&)>& inputStageBlocks,
                         const std::function<void(World&, const StageScenePieces&)>& inputAddOns) {
  CreateServices(inputWorld);
  CreateMainCamera(inputWorld);
  GameObject& canvas = *CreateCanvas(inputWorld);
  // Done before any stage object is created, so that bodies on layers such as "Ground" find their
  // layers set up.
  InstallGameLayers(inputWorld.Layers());

  // The stage elements first: the colour controller registers them at its start.
  GameObject* stageData = inputWorld.CreateObject("Stage Data");
  if (inputStageBlocks) inputStageBlocks(inputWorld, *stageData);

  // The game stands still while the settings panel is open, and the colour ring takes
  // no presses.
  SettingPanelOptions panelOptions;
  panelOptions.openButton = SettingOpenButton::MENU;
  panelOptions.openButtonPosition = hud::kMenu.reference;
  panelOptions.pausesGame = true;
  // Comes before the colour layers, because CreateColorLayers takes this panel's group as its last
  // argument.
  const SettingPanelObjects settingPanel = CreateSettingPanel(inputWorld, canvas, panelOptions);
  KeepAtHudPlace(*settingPanel.openButton, hud::kMenu);
  AddLightRim(*settingPanel.openButton);
  ColorLayerObjects colors = CreateColorLayers(inputWorld, canvas, 0, nullptr, settingPanel.group);
  StagePlayObjects play =
      CreateStagePlay(inputWorld, canvas, inputValues, inputPeopleTemplate, colors.controller);

  MainManager* main = CreateMainManager(inputWorld, canvas);
  main->buttonSpeed = play.buttons.buttonSpeed;
  main->buttonRetry = play.buttons.buttonRetry;
  // The manager gets the whole sliding group, whereas the keyboard shortcuts further down get the
  // ui::Button inside it.
  main->buttonPoorNext = play.poorNext.group;
  main->_EdgeImageObject = colors.edgeImage;
  main->panelStageNumber = play.panelStageNumber;
  main->starPeople = &play.starPeople->Object();

  // The stage's buttons by key, as a tap would press them.
  KeyboardShortcuts* keys = settingPanel.shortcuts;
  // The shortcuts hold the same ui::Button components that are pressed on screen, so a key and a
  // tap lead to the same listeners. This can only be wired once the stage pieces, the colour
  // controller and the main manager exist.
  keys->_RetryButton = play.buttons.buttonRetry->GetComponent<ui::Button>();
  keys->_SpeedButton = play.buttons.buttonSpeed->GetComponent<ui::Button>();
  keys->_NextButton = play.buttons.buttonNext->GetComponent<ui::Button>();
  keys->_PoorNextButton = play.poorNext.button->Object().GetComponent<ui::Button>();
  keys->_ColorCircleController = colors.controller;
  keys->_MainManager = main;

  // The dead end: a plate with two lines, and the retry button made to stand out.
  GameObject* deadEnd =
      CreateUiElement(inputWorld, &canvas, "Dead End Message", {0.0f, 40.0f}, {820.0f, 170.0f});
  AddImage(*deadEnd, ui::ImageShape::ROUNDED_RECTANGLE, kPanelColor, 28.0f)->raycastTarget = false;
  AddLightRim(*deadEnd);
  // The two lines are placed to clear each other: this one is 46 * 1.6 = 73.6 high around 30 and
  // ends at -6.8, the next is 54.4 high around -38 and starts at -10.8.
  StateText(inputWorld, *deadEnd, "Dead End Text", "stage.dead_end", {0.0f, 30.0f}, 46.0f)
      ->SetActive(true);
  StateText(inputWorld, *deadEnd, "Dead End Retry Text", "stage.dead_end_retry", {0.0f, -38.0f},
            34.0f)
      ->SetActive(true);
  // Only the plate is hidden; its two lines stay active, so the notice has a single object to
  // show.
  deadEnd->SetActive(false);
  auto* notice = inputWorld.CreateObject("Dead End Notice")->AddComponent<DeadEndNotice>();
  notice->_Entrance = play.entrance;
  notice->_ColorCircleControllerNoInst = colors.controller;
  notice->_UIStarPeople = play.starPeople;
  notice->_Message = deadEnd;
  notice->_ButtonRetry = play.buttons.buttonRetry;
  // Looked up by the child name that IconButton gives. If it is not found, the field keeps its
  // default value.
  if (GameObject* icon = play.buttons.buttonRetry->FindDescendant("Icon"))
    notice->_RetryIconImage = icon->GetComponent<ui::Image>();

  // Room kept for the save notice, should saving fail.
  GameObject* noticePlace = CreateUiElement(inputWorld, &canvas, SaveNotice::kNoticePlace,
                                            hud::kNoticePlace.reference, hud::kNoticeSize);
  // The element has no image or label, so it draws nothing and only marks a position and size
  // under the name SaveNotice::kNoticePlace.
  KeepAtHudPlace(*noticePlace, hud::kNoticePlace);

  // Every stage opens behind the cover, through a hole that grows until the stage lies open.
  StageStartTemplate().Instantiate(inputWorld);

  // Runs after all wiring, so an add-on can rely on the canvas, the stage data, the controller and
  // the play objects being complete.
  if (inputAddOns)
    inputAddOns(inputWorld,
                StageScenePieces{&canvas, stageData, colors.controller, play, settingPanel});
}

}  // namespace game
