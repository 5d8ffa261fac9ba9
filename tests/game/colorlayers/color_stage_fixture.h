#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/null_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/render/null_backend.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/colorlayers/color_circle_controller_no_inst.h"
#include "game/colorlayers/color_model.h"
#include "game/scenes/templates/color_templates.h"
#include "game/services/audio_manager.h"
#include "game/services/stage_manager.h"
#include "game/stageplay/main_manager.h"
#include "tests/support/headless_game.h"

namespace colorlayers_test {

inline constexpr float kCameraSize = 4.5f;  // 720 px high: 80 px per world unit
inline constexpr int kRed = 1, kOrange = 2, kGreen = 4, kBlue = 6;

// A stage in play on the headless game (null render, UI, physics, tweens, recording
// audio): the sound service, the main camera, a canvas with one button at its
// top-left, "Stage Data" with whatever blocks a test adds before Build(), and the colour
// pieces of a stage. The screen is 1280 x 720 and the stage state INGAME.
struct ColorStage : ::testing::Test {
  testing_support::HeadlessGame game;
  engine::render::NullBackend* backend = &game.RenderRecorder();
  engine::render::Camera* camera = nullptr;
  engine::GameObject* canvas = nullptr;
  engine::GameObject* button = nullptr;
  engine::GameObject* stageData = nullptr;
  game::ColorLayerObjects pieces;
  game::ColorCircleControllerNoInst* controller = nullptr;

  ColorStage() {
    game::MainManager::ResetClassWideState();
    game::StageManager::ResetClassWideState();
    game::AudioManager::instance.Reset();
    game.Device().SetScreenSize(1280, 720);
    game::InstallGameLayers(game.World().Layers());
    game::MainManager::gameState = game::GameState::INGAME;
    game::StageManager::angleOfView = kCameraSize;

    engine::World& w = game.World();
    w.BeginBuild();
    game::CreateAudioManagerObject(w);
    engine::GameObject* cameraObject = w.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    camera = cameraObject->AddComponent<engine::render::Camera>();
    camera->orthographicSize = kCameraSize;
    canvas = w.CreateObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    auto* scaler = canvas->AddComponent<engine::ui::CanvasScaler>();
    scaler->screenMatchMode = engine::ui::CanvasScaler::ScreenMatchMode::EXPAND;
    button = w.CreateObject("Button", canvas);
    auto* rect = button->AddComponent<engine::ui::RectTransform>();
    rect->SetSize(160.0f, 160.0f);
    rect->SetAnchoredPosition({-520.0f, 260.0f});
    button->AddComponent<engine::ui::Image>();
    button->AddComponent<engine::ui::Button>();
    stageData = w.CreateObject("Stage Data");
    w.EndBuild();
  }
  ~ColorStage() override {
    game::MainManager::ResetClassWideState();
    game::StageManager::ResetClassWideState();
    game::AudioManager::instance.Reset();
  }

  // A block under "Stage Data" (or under `parent`), tagged with its colour, on "Ground".
  engine::GameObject* AddBlock(const std::string& tag, glm::vec2 position,
                               engine::GameObject* parent = nullptr,
                               glm::vec2 size = {1.0f, 1.0f}) {
    engine::World& w = game.World();
    w.BeginBuild();
    engine::GameObject* block = w.CreateObject(tag + " Block", parent ? parent : stageData);
    block->SetTag(tag);
    block->SetLayer(Layer(game::LAYER_GROUND));
    block->GetTransform().SetPosition({position, 0.0f});
    block->AddComponent<engine::BoxCollider2D>(size);
    w.EndBuild();
    return block;
  }

  // A stand-in walker: a dynamic body on "People", registered in `color`.
  engine::GameObject* AddWalker(int color, glm::vec2 position) {
    engine::World& w = game.World();
    w.BeginBuild();
    engine::GameObject* walker = w.CreateObject("Walker");
    walker->SetLayer(Layer(game::LAYER_PEOPLE));
    walker->GetTransform().SetPosition({position, -0.1f});
    auto* body = walker->AddComponent<engine::Rigidbody2D>();
    body->SetFreezeRotation(true);
    walker->AddComponent<engine::BoxCollider2D>(glm::vec2(0.4f, 0.4f));
    w.EndBuild();
    controller->NoticeCreatePeople(*walker, *game::ColorMaterials()[size_t(color)]);
    return walker;
  }

  // The colour pieces, then the first frame (every start).
  void Build(int initColor = 0) {
    engine::World& w = game.World();
    w.BeginBuild();
    pieces = game::CreateColorLayers(w, *canvas, initColor);
    w.EndBuild();
    controller = pieces.controller;
    game.Step();
  }

  int Layer(const char* name) { return game.World().Layers().NameToLayer(name); }

  glm::vec2 Screen(glm::vec2 world) const {
    return glm::vec2(camera->WorldToScreenPoint({world, 0.0f}));
  }
  int Now() { return game.Script().Frame(); }
  // Screen pixels round-trip through the camera with a little rounding.
  static void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-6f);
  }

  // Offset of `radius` (in ring radii) at `degrees` clockwise from straight up.
  static glm::vec2 Toward(float degrees, float radius) {
    const float r = glm::radians(degrees);
    return glm::vec2(std::sin(r), std::cos(r)) * radius * game::kColorRingScale;
  }

  // Presses at `at` now and moves through `offsets` (world units from `at`), one per
  // frame, without releasing; steps through all of it.
  void PressAndMove(glm::vec2 at, const std::vector<glm::vec2>& offsets) {
    int frame = Now();
    game.Script().Press(frame, Screen(at));
    for (size_t i = 0; i < offsets.size(); ++i)
      game.Script().Move(frame + 1 + int(i), Screen(at + offsets[i]));
    game.Step(1 + int(offsets.size()));
  }
  void Release() {
    game.Script().Release(Now());
    game.Step();
  }

  int ColorSoundPlays(int color) {
    auto* manager = game::AudioManager::instance.Get();
    if (!manager) return 0;
    auto* source = manager->soundSources[size_t(color)].Get();
    if (!source) return 0;
    const auto key = engine::audio::AudioSystem::KeyOf(*source);
    int count = 0;
    for (const auto& e : game.Audio().Recorder()->Events())
      if (e.source == key && (e.kind == engine::audio::NullAudioBackend::EventKind::PLAY ||
                              e.kind == engine::audio::NullAudioBackend::EventKind::PLAY_ONE_SHOT))
        ++count;
    return count;
  }
  int AllColorSoundPlays() {
    int count = 0;
    for (int i = 0; i < game::COLOR_COUNT; ++i) count += ColorSoundPlays(i);
    return count;
  }

  // Ripples in the scene that have not removed themselves.
  int LiveRipples() const {
    int count = 0;
    for (const auto& slot : controller->colorCircleLayer)
      if (slot && !slot->IsRemoved()) ++count;
    return count;
  }
  // Root objects of that name that have not been removed.
  int CountObjects(const std::string& name) {
    int count = 0;
    for (engine::GameObject* o : game.World().RootObjects())
      if (o->Name() == name && !o->IsRemoved()) ++count;
    return count;
  }
  std::vector<std::string> ColorLogLines() {
    std::vector<std::string> out;
    for (const auto& line : game.World().GetLog().Lines())
      if (line.rfind("Color circle", 0) == 0) out.push_back(line);
    return out;
  }
  std::string BackgroundName() const {
    auto* renderer = pieces.bgQuad->GetComponent<engine::render::Renderer>();
    return renderer->SharedMaterial()->Name();
  }
};

}  // namespace colorlayers_test
