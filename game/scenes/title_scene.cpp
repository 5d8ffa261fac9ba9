/*
 * Assembles the title scene in one pass: services, physics and camera first, then the canvas and
 * what stands on it, and last the manager that runs it. The parts are made by shared helpers, and
 * this function mainly joins them: clicks are bound to the button components, and the manager
 * receives the panel, the flash, the prompt and the figure templates.
 */
#include "game/scenes/title_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_event.h"
#include "game/frontend/button_go_to_select.h"
#include "game/frontend/button_how_to_play.h"
#include "game/frontend/effect_select_white.h"
#include "game/frontend/title_manager.h"
#include "game/frontend/title_people.h"
#include "game/scenes/front_parts.h"
#include "game/scenes/scene_parts.h"

namespace game {

void BuildTitleScene(engine::World& inputWorld) {
  namespace ui = engine::ui;
  using L = TitleLayout;
  CreateServices(inputWorld);
  InstallFrontPhysics(inputWorld);
  CreateFrontCamera(inputWorld);
  // The title draws on its canvas only until its first figure comes into view, so its
  // first frame waits for no mesh shader.
  engine::GameObject& canvas = *CreateCanvas(inputWorld);
  CreateFrontFloor(inputWorld, canvas, L::kFloorMinX, L::kFloorMaxX, L::kFloorTop);
  // The layout gives the logo in world units, like the floor, so its height and cell size are
  // converted for the canvas.
  CreateBlockTitle(inputWorld, canvas, "Title Logo", {0.0f, L::kLogoY * kCanvasUnitsPerWorldUnit},
                   L::kLogoCell * kCanvasUnitsPerWorldUnit);
  // The title's texts follow a language chosen in its settings panel at once.
  constexpr TextFollow kFollow = TextFollow::EVERY_FRAME;
  CreateFrontText(inputWorld, canvas, "Text Tagline", "title.tagline", {0.0f, 62.0f},
                  {1100.0f, 60.0f}, 34.0f, kFrontInk, kFollow);
  engine::GameObject* prompt =
      CreateTapPrompt(inputWorld, canvas, "title.tap", {0.0f, -250.0f}, kFollow);

  // Filled by each CreateLabelButton call and reused, so a button's listener must be added before
  // the next button is made.
  ui::Button* button = nullptr;
  engine::GameObject* select = CreateLabelButton(
      inputWorld, canvas, "Button Go To Select", ui::ImageShape::ICON_GRID, "title.select",
      {1.0f, -1.0f}, {-170.0f, 64.0f}, {300.0f, 84.0f}, button, kFollow);
  auto* goToSelect = select->AddComponent<ButtonGoToSelect>();
  button->onClick.AddListener(ui::Bind(goToSelect, &ButtonGoToSelect::OnClick));

  // Mirrors the select button in the opposite lower corner. It is built whatever the current stage
  // is, as nothing here tests for that.
  engine::GameObject* howTo = CreateLabelButton(
      inputWorld, canvas, "Button How To Play", ui::ImageShape::ICON_WALKER, "title.how_to_play",
      {-1.0f, -1.0f}, {170.0f, 64.0f}, {300.0f, 84.0f}, button, kFollow);
  auto* howToPlay = howTo->AddComponent<ButtonHowToPlay>();
  button->onClick.AddListener(ui::Bind(howToPlay, &ButtonHowToPlay::OnClick));

  engine::GameObject* settingPanel = CreateFrontSettingPanel(inputWorld, canvas, kFollow);
  EffectSelectWhite* flash = CreateWhiteFlash(inputWorld);
  CreatePortraitCover(inputWorld);

  // Made last because it needs the objects above. Its fields are set only after AddComponent
  // returns, so its constructor cannot use them.
  auto* manager = inputWorld.CreateObject("Title Manager")->AddComponent<TitleManager>();
  manager->_SettingPanel = settingPanel;
  manager->_EffectSelectWhite = flash;
  manager->_TextTap = prompt;
  // These are templates, not objects, so no figure is in the scene yet. Their order here is the
  // order of the colour list: 1 to 8, then 0.
  for (int colour : kTitleFigureColors)
    manager->TitlePeopleTemplates.push_back(
        FrontFigureTemplate(FrontFigure::TITLE, colour, 0.0f, TitlePeople::kReleasePoint));
}

}  // namespace game
