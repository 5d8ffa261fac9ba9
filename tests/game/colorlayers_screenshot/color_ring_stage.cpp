/*
 * Builds a small playable stage by hand and scripts a press and drag over it, so that a window run
 * ends in a known picture. ToScreen turns world units into pixels; the scripted pointer and the
 * pixel checks of the screenshot test both go through it, so the point pressed and the points
 * sampled agree. ScriptDrag fills the input script before the scene is loaded, and BuildStage then
 * fills the world.
 */
#include "tests/game/colorlayers_screenshot/color_ring_stage.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "game/colorlayers/color_model.h"
#include "game/scenes/templates/color_templates.h"
#include "game/services/audio_manager.h"
#include "game/services/stage_manager.h"
#include "game/stageplay/main_manager.h"

namespace color_ring_shot {

// The world origin falls on the screen's centre, which holds because the camera stands at x = 0, y
// = 0. One unit is 720 / 9 = 80 pixels, so kPress (-2, 0.5) becomes (480, 400).
glm::vec2 ToScreen(glm::vec2 world) {
  const float unit = float(kHeight) / (2.0f * kCameraSize);
  return {float(kWidth) / 2.0f + world.x * unit, float(kHeight) / 2.0f + world.y * unit};
}

glm::vec2 DragEnd() {
  const float r = 0.75f * game::kColorRingScale;
  // Sine goes to x and cosine to y, so the angle runs clockwise from straight up.
  return kPress + glm::vec2(std::sin(glm::radians(45.0f)), std::cos(glm::radians(45.0f))) * r;
}

namespace {

void Block(engine::World& w, engine::GameObject& stageData, int color, glm::vec2 at,
           glm::vec2 size) {
  const std::string name(game::COLOR_NAMES[size_t(color)]);
  engine::GameObject* block = w.CreateObject(name + " Block", &stageData);
  block->SetTag(name);
  // Looked up by name, so InstallGameLayers has to run before the first block is made.
  block->SetLayer(w.Layers().NameToLayer(game::LAYER_GROUND));
  block->GetTransform().SetPosition({at, 0.0f});
  block->GetTransform().SetLocalScale({size, 1.0f});
  block->AddComponent<engine::render::MeshRenderer>(engine::render::Mesh::Cube(),
                                                    game::ColorMaterials()[size_t(color)]);
  block->AddComponent<engine::BoxCollider2D>();
}

}  // namespace

void BuildStage(engine::World& w) {
  game::MainManager::gameState = game::GameState::INGAME;
  game::StageManager::angleOfView = kCameraSize;
  game::InstallGameLayers(w.Layers());
  game::CreateAudioManagerObject(w);
  engine::GameObject* cameraObject = w.CreateObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
  cameraObject->AddComponent<engine::render::Camera>()->orthographicSize = kCameraSize;
  engine::GameObject* canvas = w.CreateObject("Canvas");
  canvas->AddComponent<engine::ui::Canvas>();
  canvas->AddComponent<engine::ui::CanvasScaler>()->screenMatchMode =
      engine::ui::CanvasScaler::ScreenMatchMode::EXPAND;

  engine::GameObject* stageData = w.CreateObject("Stage Data");
  // 16 units at 80 pixels each span the full 1280 pixel width.
  Block(w, *stageData, 9, {0.0f, kFloorY}, {16.0f, 1.0f});
  Block(w, *stageData, 1, kRedBlock, {1.5f, 1.5f});
  Block(w, *stageData, 4, kGreenBlock, {1.5f, 1.5f});
  Block(w, *stageData, 6, {-6.5f, -1.0f}, {1.0f, 4.5f});
  game::CreateColorLayers(w, *canvas, kInitColor);
}

void ScriptDrag(engine::input::ScriptedInput& inputScript) {
  inputScript.Press(3, ToScreen(kPress));
  const glm::vec2 from = ToScreen(kPress), to = ToScreen(DragEnd());
  // Frames 4 to 7 cover 1/4, 2/4, 3/4 and 4/4 of the way, so the pointer reaches DragEnd exactly
  // on the last frame.
  for (int frame = 4; frame < kFrames; ++frame)
    inputScript.Move(frame, from + (to - from) * (float(frame - 3) / float(kFrames - 4)));
}

}  // namespace color_ring_shot
