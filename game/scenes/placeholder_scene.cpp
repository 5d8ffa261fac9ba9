#include "game/scenes/placeholder_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/scenes/scene_parts.h"
#include "game/scenes/setting_panel_part.h"
#include "game/services/stage_manager.h"
#include "game/stageplay/screen_tap.h"

namespace game {

// The stage number is read at the moment of the tap, so a value of 3 set after the scene was built
// still opens "Stage3".
void PlaceholderSceneTap::Update() {
  if (IsScreenTap(GetWorld()))
    GetWorld().LoadScene(StageManager::StageSceneName(StageManager::nowPlayingStage));
}

void BuildPlaceholderScene(engine::World& inputWorld, const std::string& inputTitleId) {
  CreateServices(inputWorld);
  // The title's texts and camera follow what is chosen in its settings panel at once.
  const bool title = inputTitleId == "scene.title";
  CreateMainCamera(inputWorld, title);
  engine::GameObject& canvas = *CreateCanvas(inputWorld);
  const TextFollow follow = title ? TextFollow::EVERY_FRAME : TextFollow::ON_LOAD;
  CreateTextLabel(inputWorld, canvas, "Scene Name", inputTitleId, {0.0f, 60.0f}, {1000.0f, 160.0f},
                  96.0f, {}, follow);
  CreateTextLabel(inputWorld, canvas, "Tap Prompt", "scene.tap_to_play", {0.0f, -160.0f},
                  {1000.0f, 80.0f}, 40.0f, {}, follow);
  // Other scenes have no panel here, so their texts need no per-frame following.
  if (title) {
    SettingPanelOptions options;
    options.textFollow = TextFollow::EVERY_FRAME;
    CreateSettingPanel(inputWorld, canvas, options);
  }
  inputWorld.CreateObject("Scene Tap")->AddComponent<PlaceholderSceneTap>();
}

}  // namespace game
