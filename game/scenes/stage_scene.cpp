#include "game/scenes/stage_scene.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/scenes/scene_parts.h"
#include "game/stageplay/main_manager.h"

namespace game {

namespace {

// The stage number as the panel shows it: the scene name's part after "Stage".
std::string StageNumberText(const std::string& inputSceneName) {
  const std::string prefix = "Stage";
  if (inputSceneName.rfind(prefix, 0) != 0) return {};
  const std::string suffix = inputSceneName.substr(prefix.size());
  return suffix == "Model" ? std::string() : " " + suffix;
}

}  // namespace

void BuildStageScene(engine::World& inputWorld) {
  CreateServices(inputWorld);
  CreateMainCamera(inputWorld);
  engine::GameObject& canvas = *CreateCanvas(inputWorld);

  // Stage panels (their content comes with the stage's own pieces).
  engine::GameObject* panelStageNumber =
      CreateTextLabel(inputWorld, canvas, "Panel Stage Number", "stage.number", {-520.0f, 320.0f},
                      {240.0f, 60.0f}, 36.0f, StageNumberText(inputWorld.ActiveSceneName()));
  engine::GameObject* starPeople =
      CreatePlaceholder(inputWorld, canvas, "Star People", {0.0f, 320.0f}, {480.0f, 80.0f});
  engine::GameObject* buttonSpeed =
      CreatePlaceholder(inputWorld, canvas, "Button Speed", {560.0f, -300.0f}, {120.0f, 120.0f});
  engine::GameObject* buttonRetry =
      CreatePlaceholder(inputWorld, canvas, "Button Retry", {560.0f, 300.0f}, {120.0f, 120.0f});
  engine::GameObject* buttonPoorNext = CreatePlaceholder(
      inputWorld, canvas, "Button Poor Next", {0.0f, -260.0f}, {360.0f, 120.0f});
  engine::GameObject* edgeImage =
      CreatePlaceholder(inputWorld, canvas, "Edge Image", {0.0f, 0.0f}, {1280.0f, 720.0f});

  // The texts of the play, all hidden until their moment.
  auto text = [&](const char* name, const char* id, glm::vec2 position, float size) {
    engine::GameObject* object =
        CreateTextLabel(inputWorld, canvas, name, id, position, {900.0f, 160.0f}, size);
    object->SetActive(false);
    return object;
  };
  engine::GameObject* startText = text("Start Text", "stage.start", {0.0f, 40.0f}, 120.0f);
  engine::GameObject* goodText = text("Good Text", "stage.good", {0.0f, 40.0f}, 120.0f);
  engine::GameObject* greatText = text("Great Text", "stage.great", {0.0f, 40.0f}, 120.0f);
  engine::GameObject* clearText = text("Clear Text", "stage.clear", {0.0f, 40.0f}, 120.0f);
  engine::GameObject* nextText = text("Next Text", "stage.next", {0.0f, -160.0f}, 48.0f);

  auto* main = inputWorld.CreateObject("Main Manager")->AddComponent<MainManager>();
  main->startText = startText;
  main->goodText = goodText;
  main->greatText = greatText;
  main->clearText = clearText;
  main->nextText = nextText;
  main->buttonSpeed = buttonSpeed;
  main->buttonRetry = buttonRetry;
  main->buttonPoorNext = buttonPoorNext;
  main->_EdgeImageObject = edgeImage;
  main->panelStageNumber = panelStageNumber;
  main->starPeople = starPeople;
}

}  // namespace game
