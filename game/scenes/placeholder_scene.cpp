#include "game/scenes/placeholder_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/scenes/scene_parts.h"
#include "game/services/stage_manager.h"
#include "game/stageplay/screen_tap.h"

namespace game {

void PlaceholderSceneTap::Update() {
  if (IsScreenTap(GetWorld()))
    GetWorld().LoadScene(StageManager::StageSceneName(StageManager::nowPlayingStage));
}

void BuildPlaceholderScene(engine::World& inputWorld, const std::string& inputTitleId) {
  CreateServices(inputWorld);
  CreateMainCamera(inputWorld);
  engine::GameObject& canvas = *CreateCanvas(inputWorld);
  CreateTextLabel(inputWorld, canvas, "Scene Name", inputTitleId, {0.0f, 60.0f}, {1000.0f, 160.0f},
                  96.0f);
  CreateTextLabel(inputWorld, canvas, "Tap Prompt", "scene.tap_to_play", {0.0f, -160.0f},
                  {1000.0f, 80.0f}, 40.0f);
  inputWorld.CreateObject("Scene Tap")->AddComponent<PlaceholderSceneTap>();
}

}  // namespace game
