#include "game/scenes/stage_scene.h"

#include <charconv>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/scenes/register_scenes.h"
#include "game/scenes/templates/stage_element_templates.h"
#include "game/scenes/tutorial_scene.h"

namespace game {

namespace {

constexpr const char* kStagePrefix = "Stage";

// The number after "Stage" in a scene name; -1 for the model stage or no number.
int StageNumberOf(const std::string& inputSceneName) {
  if (inputSceneName.rfind(kStagePrefix, 0) != 0) return -1;
  const std::string suffix = inputSceneName.substr(std::string(kStagePrefix).size());
  int number = -1;
  auto [end, error] = std::from_chars(suffix.data(), suffix.data() + suffix.size(), number);
  if (suffix.empty() || error != std::errc() || end != suffix.data() + suffix.size()) return -1;
  return number;
}

}  // namespace

void BuildStageScene(engine::World& inputWorld) {
  const std::string& name = inputWorld.ActiveSceneName();
  if (name == kStageModelScene) {
    // The model stage is where stages are designed: record 1, with the exporter.
    BuildStageFromFile(inputWorld, 1, true);
    return;
  }
  const int number = StageNumberOf(name);
  if (number == 0) {
    BuildTutorialScene(inputWorld);
    return;
  }
  BuildStageFromFile(inputWorld, number);
}

}  // namespace game
