/*
 * Assembles the ending, the thank-you and the how-to-play scenes from shared front parts. Each
 * builder sets up services, physics layers, camera and backdrop first, then the canvas with its
 * floor and texts, and the scene's manager near the end. The layers must be in place before the
 * floor, which looks its layer up by name. Thank-you and how-to-play put their figures straight
 * into the world, while the ending hands templates to its manager. The how-to-play cards are
 * pictures made of plain canvas shapes.
 */
#include "game/scenes/closing_scenes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_label.h"
#include "engine/ui/ui_event.h"
#include "game/colorlayers/color_model.h"
#include "game/frontend/button_back_to_title.h"
#include "game/frontend/ending_goal.h"
#include "game/frontend/ending_manager.h"
#include "game/frontend/ending_people.h"
#include "game/frontend/front_scene_names.h"
#include "game/frontend/how_to_play_manager.h"
#include "game/frontend/thankyou_manager.h"
#include "game/frontend/title_people.h"
#include "game/scenes/front_parts.h"
#include "game/scenes/scene_parts.h"
#include "game/scenes/setting_panel_part.h"
#include "game/scenes/title_scene.h"
#include "game/scenes/ui_build.h"

namespace game {

namespace {

using engine::GameObject;
using engine::World;
namespace ui = engine::ui;
namespace render = engine::render;

// With an alpha of 0.06 a card is only a faint tint, so the backdrop shows through it.
constexpr glm::vec4 kCardColor{0.16f, 0.16f, 0.2f, 0.06f};

// Figures of the title's kind spread along their 12-second cycle, as if the title had been
// running a while: those still dropping are part of the way down, those past it run on
// the floor, spaced as they would be.
void SpreadTitleFigures(World& inputWorld, float inputFloorTop, int inputCount) {
  // Free fall from rest: a drop of h takes sqrt(2h / g) seconds. The release point must not lie
  // below the floor's top, or the root is taken of a negative number.
  constexpr float kGravity = 9.81f;
  const float dropHeight = TitlePeople::kReleasePoint.y - inputFloorTop;
  const float landTime = std::sqrt(2.0f * dropHeight / kGravity);
  for (int i = 0; i < inputCount; ++i) {
    // The cycle is shared out evenly: over twelve seconds nine figures start 1.33 s apart and six
    // start 2 s apart.
    const float startTime = float(i) * TitlePeople::kCycleTime / float(inputCount);
    glm::vec3 at = TitlePeople::kReleasePoint;
    if (startTime < landTime) {
      // Still falling: the distance dropped so far is half g times t squared, so after 0.5 s the
      // figure is about 1.23 units below the release point.
      at.y -= 0.5f * kGravity * startTime * startTime;
    } else {
      // Only the time since landing counts as running. At 1.5 units a second, figures 2 s apart
      // stand 3 units apart on the floor.
      at.x += EndingLayout::kRunSpeed * (startTime - landTime);
      at.y = inputFloorTop + 0.3f;
    }
    // The same startTime goes into the figure's own clock, so its place and its point in the cycle
    // agree. The colour index wraps after nine, so a larger count repeats colours.
    FrontFigureTemplate(FrontFigure::TITLE, kTitleFigureColors[size_t(i) % 9], startTime, at)
        .Instantiate(inputWorld);
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The ending

void BuildEndingScene(World& inputWorld) {
  using L = EndingLayout;
  // Services come first because InstallFrontPhysics looks for the physics world and skips the
  // collision rules if there is none yet.
  CreateServices(inputWorld);
  InstallFrontPhysics(inputWorld);
  CreateFrontCamera(inputWorld, {0.0f, L::kCameraY});
  CreateBackdropRipples(inputWorld, {0.0f, L::kCameraY});

  // The goal: the stage's exit disc, its colour running round the hues.
  static const render::MeshPtr disc = render::Mesh::Disc(0.5f, 48);
  // The disc and its material are static: they are made on the first build and used again by each
  // later one.
  static const render::MaterialPtr goalMaterial =
      render::MakeColorMaterial("Ending Goal", render::HsvToRgb(0.0f, 1.0f, 0.5f));
  GameObject* goal = inputWorld.CreateObject("Ending Goal");
  // The disc has a radius of 0.5, so a centre half a unit above the floor's top makes it just
  // touch the floor.
  goal->GetTransform().SetLocalPosition({L::kGoalX, L::kFloorTop + 0.5f, 0.1f});
  auto* goalColor = goal->AddComponent<EndingGoal>();
  goalColor->_Renderer = goal->AddComponent<render::MeshRenderer>(disc, goalMaterial);

  GameObject& canvas = *CreateCanvas(inputWorld);
  // The floor needs the camera's height for its canvas look: with its top at 0 and the camera at
  // 2, the look is drawn two world units below the middle of the screen.
  CreateFrontFloor(inputWorld, canvas, -24.0f, 24.0f, L::kFloorTop, L::kCameraY);
  CreateBlockTitle(inputWorld, canvas, "Ending Logo", {0.0f, 3.1f * kCanvasUnitsPerWorldUnit},
                   0.17f * kCanvasUnitsPerWorldUnit);
  CreateFrontText(inputWorld, canvas, "Text Cleared", "ending.cleared", {0.0f, 120.0f},
                  {1100.0f, 110.0f}, 84.0f);
  CreateFrontText(inputWorld, canvas, "Text Thanks", "ending.thanks", {0.0f, 40.0f},
                  {1100.0f, 60.0f}, 38.0f);
  GameObject* prompt = CreateTapPrompt(inputWorld, canvas, "ending.tap", {0.0f, -290.0f});
  prompt->SetActive(true);  // a tap counts from the first frame, so the prompt is there too
  CreatePortraitCover(inputWorld);
  CreateBackKey(inputWorld, kTitleSceneName);

  // Eight figures a cycle apart: each runs from the left and reaches the goal at 12 s.
  auto* manager = inputWorld.CreateObject("Ending Manager")->AddComponent<EndingManager>();
  constexpr int kFigures = 8;
  // With the goal reached at 12 s the cycle is 12.5 s, so eight figures start 12.5 / 8 = 1.5625 s
  // apart, which is about 2.34 units at the running speed.
  const float cycle = EndingPeople::kGoalTime + 0.5f;  // and about half a second to leave
  constexpr float kLandTime = 0.35f;                   // from the restart point to the floor
  for (int i = 0; i < kFigures; ++i) {
    const float startTime = float(i) * cycle / float(kFigures);
    glm::vec3 at = EndingPeople::kRestartPoint;
    // The max keeps a figure that has not landed at the restart point. Figure 0 stays there;
    // figure 1 is 1.5 * (1.5625 - 0.35), about 1.82 units, along; figure 7 about 15.9.
    at.x += L::kRunSpeed * std::max(0.0f, startTime - kLandTime);
    // Only templates are stored here; nothing is instantiated in this loop. Colours run from 1 to
    // 8, so index 0 is left out.
    manager->TitlePeopleTemplates.push_back(
        FrontFigureTemplate(FrontFigure::ENDING, 1 + i, startTime, at));
  }
}

// ---------------------------------------------------------------------------------------
// Thank you

void BuildThankYouScene(World& inputWorld) {
  using L = TitleLayout;
  CreateServices(inputWorld);
  InstallFrontPhysics(inputWorld);
  CreateFrontCamera(inputWorld);
  CreateBackdropRipples(inputWorld, {0.0f, 0.0f});
  // These figures are created before the floor. That works because each one's place is worked out
  // from the floor's height and not from a collision.
  SpreadTitleFigures(inputWorld, L::kFloorTop, 9);

  GameObject& canvas = *CreateCanvas(inputWorld);
  CreateFrontFloor(inputWorld, canvas, L::kFloorMinX, L::kFloorMaxX, L::kFloorTop);
  CreateFrontText(inputWorld, canvas, "Text Thank You", "thankyou.title", {0.0f, 210.0f},
                  {1100.0f, 130.0f}, 104.0f);
  CreateFrontText(inputWorld, canvas, "Text Message", "thankyou.message", {0.0f, 80.0f},
                  {1100.0f, 120.0f}, 36.0f);
  GameObject* prompt = CreateTapPrompt(inputWorld, canvas, "thankyou.tap", {0.0f, -250.0f});
  // CreateTapPrompt returns the prompt switched off, and the manager below is not given it, so it
  // is switched on here.
  prompt->SetActive(true);
  CreatePortraitCover(inputWorld);
  CreateBackKey(inputWorld, kTitleSceneName);
  inputWorld.CreateObject("Thankyou Manager")->AddComponent<ThankyouManager>();
}

// ---------------------------------------------------------------------------------------
// How to play

namespace {

// One step of the game on a card: a picture above, a text below.
GameObject* Card(World& inputWorld, GameObject& inputCanvas, int inputStep, float inputX,
                 const std::string& inputTextId) {
  // Cards are 370 wide and 400 apart, which leaves 30 between neighbours. Children are placed from
  // the card's centre: pictures go in the upper half, and the text box takes the lower half from
  // -163 to -13.
  GameObject* card = CreateUiElement(inputWorld, &inputCanvas, "Card " + std::to_string(inputStep),
                                     {inputX, 66.0f}, {370.0f, 330.0f});
  AddPicture(*card, ui::ImageShape::ROUNDED_RECTANGLE, kCardColor, 28.0f);
  // The badge sits in the top left corner: its half size of 26 round (-150, 130) leaves 9 units to
  // the card's edges at -185 and 165.
  GameObject* badge = CreateUiElement(inputWorld, card, "Step", {-150.0f, 130.0f}, {52.0f, 52.0f});
  AddPicture(*badge, ui::ImageShape::CIRCLE, kFrontInk);
  GameObject* number = CreateUiElement(inputWorld, badge, "Number", {0.0f, 0.0f}, {52.0f, 52.0f});
  auto* label = number->AddComponent<ui::RichLabel>();
  // The step number is set directly and has no text id, so it is the same in each language.
  label->text = std::to_string(inputStep);
  label->fontSize = 30.0f;
  CreateFrontText(inputWorld, *card, "Text", inputTextId, {0.0f, -88.0f}, {340.0f, 150.0f}, 27.0f);
  return card;
}

// Reads from left to right: door at -100, walkers at -30 and 25, goal at 110. The walkers' feet
// are at 48 - 35 = 13, exactly the top of the floor bar at 6 + 7.
void WalkPicture(World& inputWorld, GameObject& inputCard) {
  GameObject* door =
      CreateUiElement(inputWorld, &inputCard, "Door", {-100.0f, 50.0f}, {56.0f, 80.0f});
  AddPicture(*door, ui::ImageShape::ROUNDED_RECTANGLE, {0.22f, 0.22f, 0.26f, 1.0f}, 6.0f);
  for (int i = 0; i < 2; ++i) {
    GameObject* walker = CreateUiElement(inputWorld, &inputCard, "Walker",
                                         {-30.0f + 55.0f * float(i), 48.0f}, {56.0f, 70.0f});
    AddPicture(*walker, ui::ImageShape::ICON_WALKER, ColorValue(i == 0 ? 4 : 1));
  }
  GameObject* goal =
      CreateUiElement(inputWorld, &inputCard, "Goal", {110.0f, 48.0f}, {60.0f, 60.0f});
  AddPicture(*goal, ui::ImageShape::CIRCLE, render::HsvToRgb(0.12f, 1.0f, 0.9f));
  GameObject* floor =
      CreateUiElement(inputWorld, &inputCard, "Floor", {0.0f, 6.0f}, {300.0f, 14.0f});
  AddPicture(*floor, ui::ImageShape::ROUNDED_RECTANGLE, {0.58f, 0.59f, 0.63f, 1.0f}, 5.0f);
}

void RingPicture(World& inputWorld, GameObject& inputCard) {
  // The colour ring as eight round sectors around the press.
  for (int i = 0; i < RING_COLOR_COUNT; ++i) {
    // Starts at the top and goes clockwise in steps of 45 degrees: sector 0 is at (0, 108), sector
    // 2 at (58, 50). The ring closes only with eight colours; another count needs another step.
    const float angle = glm::radians(90.0f - 45.0f * float(i));
    const glm::vec2 at = glm::vec2(std::cos(angle), std::sin(angle)) * 58.0f + glm::vec2(0, 50);
    GameObject* dot = CreateUiElement(inputWorld, &inputCard, "Sector", at, {34.0f, 34.0f});
    AddPicture(*dot, ui::ImageShape::CIRCLE, ColorValue(i));
  }
  GameObject* finger =
      CreateUiElement(inputWorld, &inputCard, "Press", {0.0f, 50.0f}, {30.0f, 30.0f});
  AddPicture(*finger, ui::ImageShape::RING, kFrontInk, 0.3f);
}

// The pale backdrop takes its hue from colour 1, and the block on it is drawn at a quarter alpha
// to look gone, with a walker passing and three stars above.
void HidePicture(World& inputWorld, GameObject& inputCard) {
  GameObject* backdrop =
      CreateUiElement(inputWorld, &inputCard, "Background", {0.0f, 62.0f}, {250.0f, 96.0f});
  // Scaling by 0.35 and adding 0.65 moves each channel towards white: 0 becomes 0.65 and 1 stays
  // 1. It acts on alpha too, so an opaque colour stays opaque.
  AddPicture(*backdrop, ui::ImageShape::ROUNDED_RECTANGLE, ColorValue(1) * 0.35f + 0.65f, 14.0f);
  GameObject* gone =
      CreateUiElement(inputWorld, &inputCard, "Hidden Block", {-50.0f, 62.0f}, {56.0f, 76.0f});
  AddPicture(*gone, ui::ImageShape::ROUNDED_RECTANGLE, {0.91f, 0.22f, 0.25f, 0.25f}, 6.0f);
  GameObject* walker =
      CreateUiElement(inputWorld, &inputCard, "Walker", {40.0f, 56.0f}, {56.0f, 70.0f});
  AddPicture(*walker, ui::ImageShape::ICON_WALKER, ColorValue(4));
  for (int i = 0; i < 3; ++i) {
    // Stars 30 wide stand 34 apart at 80, 114 and 148, so the last one ends at 163, inside the
    // card's edge at 185.
    GameObject* star = CreateUiElement(inputWorld, &inputCard, "Star",
                                       {80.0f + 34.0f * float(i), 128.0f}, {30.0f, 30.0f});
    AddPicture(*star, ui::ImageShape::STAR, {1.0f, 0.8279877f, 0.0f, 1.0f});
  }
}

}  // namespace

void BuildHowToPlayScene(World& inputWorld) {
  using L = TitleLayout;
  CreateServices(inputWorld);
  InstallFrontPhysics(inputWorld);
  CreateFrontCamera(inputWorld);
  CreateBackdropRipples(inputWorld, {0.0f, 0.0f});
  // The figures run below the cards.
  constexpr float kFloorTop = -2.3f;
  // The lowered floor must be passed here and to CreateFrontFloor alike, or the figures would
  // start above or inside the floor they run on.
  SpreadTitleFigures(inputWorld, kFloorTop, 6);

  GameObject& canvas = *CreateCanvas(inputWorld);
  CreateFrontFloor(inputWorld, canvas, L::kFloorMinX, L::kFloorMaxX, kFloorTop);
  CreateFrontText(inputWorld, canvas, "Text Title", "howto.title", {0.0f, 290.0f}, {900.0f, 90.0f},
                  64.0f);
  WalkPicture(inputWorld, *Card(inputWorld, canvas, 1, -400.0f, "howto.walk"));
  RingPicture(inputWorld, *Card(inputWorld, canvas, 2, 0.0f, "howto.color"));
  HidePicture(inputWorld, *Card(inputWorld, canvas, 3, 400.0f, "howto.hide"));
  // Unlike in the other two scenes the prompt stays switched off here; it is handed to the manager
  // at the end.
  GameObject* prompt = CreateTapPrompt(inputWorld, canvas, "howto.tap", {0.0f, -316.0f});
  // Over the floor, below the figures' feet: playing with keys, or without a drag.
  CreateKeysHelp(inputWorld, canvas, {0.0f, -222.0f});
  CreateBackKey(inputWorld, kTitleSceneName);

  // CreateRoundButton fills this in, so it may be used only after that call.
  ui::Button* button = nullptr;
  GameObject* back =
      CreateRoundButton(inputWorld, canvas, "Button Back To Title", ui::ImageShape::ICON_HOME,
                        {-1.0f, 1.0f}, {70.0f, -70.0f}, button);
  // The handler sits on the button's own object, so the listener's target and the button belong to
  // the same object.
  auto* toTitle = back->AddComponent<ButtonBackToTitle>();
  button->onClick.AddListener(ui::Bind(toTitle, &ButtonBackToTitle::OnClick));
  CreatePortraitCover(inputWorld);

  auto* manager = inputWorld.CreateObject("How To Play Manager")->AddComponent<HowToPlayManager>();
  manager->_TapText = prompt;
}

}  // namespace game
