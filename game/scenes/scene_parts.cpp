#include "game/scenes/scene_parts.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/post_processing.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/rendering/main_camera_setting.h"
#include "game/scenes/strings_text.h"
#include "game/services/audio_manager.h"
#include "game/services/stage_manager.h"

namespace game {

void CreateServices(engine::World& inputWorld) {
  // Only the game's first scene holds the two services; they survive every later load.
  // A later store would read the whole preference store again and lose what lives in
  // memory only (the current stage that the next-stage button sets).
  // The store first: the sound service and every later component read its fields.
  if (!StageManager::instance)
    inputWorld.CreateObject("Stage Manager")->AddComponent<StageManager>();
  if (!AudioManager::instance) CreateAudioManagerObject(inputWorld);
}

engine::GameObject* CreateMainCamera(engine::World& inputWorld) {
  engine::GameObject* object = inputWorld.CreateObject("Main Camera");
  object->SetTag("MainCamera");
  object->GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
  auto* camera = object->AddComponent<engine::render::Camera>();
  camera->orthographicSize = StageManager::angleOfView;
  // The store's figures are known only once the first scene's set-up has run, so the
  // view size and the graphics level are applied when the camera starts.
  object->AddComponent<engine::render::PostProcessing>();
  object->AddComponent<MainCameraSetting>()->qualityProfiles = {
      engine::render::PostProcessProfile::High(), engine::render::PostProcessProfile::Medium()};
  return object;
}

engine::GameObject* CreateCanvas(engine::World& inputWorld) {
  engine::GameObject* object = inputWorld.CreateObject("Canvas");
  object->AddComponent<engine::ui::Canvas>();
  auto* scaler = object->AddComponent<engine::ui::CanvasScaler>();
  scaler->referenceResolution = {1280.0f, 720.0f};
  scaler->screenMatchMode = engine::ui::CanvasScaler::ScreenMatchMode::EXPAND;
  return object;
}

engine::GameObject* CreatePlaceholder(engine::World& inputWorld, engine::GameObject& inputParent,
                                      const std::string& inputName, glm::vec2 inputPosition,
                                      glm::vec2 inputSize) {
  engine::GameObject* object = inputWorld.CreateObject(inputName, &inputParent);
  auto* rect = object->AddComponent<engine::ui::RectTransform>();
  rect->SetSize(inputSize);
  rect->SetAnchoredPosition(inputPosition);
  return object;
}

engine::GameObject* CreateTextLabel(engine::World& inputWorld, engine::GameObject& inputParent,
                                    const std::string& inputName, const std::string& inputTextId,
                                    glm::vec2 inputPosition, glm::vec2 inputSize,
                                    float inputFontSize, const std::string& inputSuffix) {
  engine::GameObject* object =
      CreatePlaceholder(inputWorld, inputParent, inputName, inputPosition, inputSize);
  auto* label = object->AddComponent<engine::ui::Label>();
  label->fontSize = inputFontSize;
  auto* text = object->AddComponent<StringsText>();
  text->textId = inputTextId;
  text->suffix = inputSuffix;
  return object;
}

}  // namespace game
