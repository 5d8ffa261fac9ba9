/*
 * Lays out a fixed scene of floors, a gap, a wall and a hidden block from the constants in
 * WalkerTestLayout, and can put four walkers in it. BuildWalkerTestScene prepares layers,
 * collisions and sound first, then the camera, the blocks and the walkers. RegisterWalkerTestScene
 * makes the same scene loadable by name, with the walkers included.
 */
#include "tests/support/walker_test_scene.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "game/colorlayers/color_model.h"
#include "game/services/audio_manager.h"
#include "game/walkers/walker_templates.h"

namespace testing_support {

namespace {

engine::render::MaterialPtr ColorMaterial(int index) {
  return game::ColorMaterials()[size_t(index)];
}

// Takes opposite corners and turns them into the centre and scale of a unit cube: the left floor,
// from (-8, -2) to (1, -1), gets centre (-3.5, -1.5) and scale (9, 1). The colour index must be in
// range for both the name table and the materials.
engine::GameObject* Block(engine::World& world, const std::string& name, glm::vec2 min,
                          glm::vec2 max, int color, int layer) {
  // Made on the first call and shared by every block afterwards, in later worlds too.
  static const engine::render::MeshPtr cube = engine::render::Mesh::Cube(1.0f);
  engine::GameObject* block = world.CreateObject(name);
  block->SetTag(std::string(game::COLOR_NAMES[size_t(color)]));
  block->SetLayer(layer);
  block->GetTransform().SetLocalPosition({(min + max) * 0.5f, 0.0f});
  block->GetTransform().SetLocalScale({max - min, 1.0f});
  block->AddComponent<engine::BoxCollider2D>(glm::vec2(1.0f));
  block->AddComponent<engine::render::MeshRenderer>(cube, ColorMaterial(color));
  return block;
}

}  // namespace

void BuildWalkerTestScene(engine::World& inputWorld, bool inputWithWalkers) {
  using L = WalkerTestLayout;
  // Layers come first: the collision setup and the ground lookup below both work from this table.
  game::InstallGameLayers(inputWorld.Layers());
  // A world without physics still gets the scene, just without the collision setup.
  if (auto* physics = inputWorld.TryGet<engine::Physics2D>())
    game::ConfigureGameCollisions(*physics, inputWorld.Layers());
  // The instance is global, so a second sound object is not made while one is set.
  if (!game::AudioManager::instance) game::CreateAudioManagerObject(inputWorld);

  engine::GameObject* cameraObject = inputWorld.CreateObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
  auto* camera = cameraObject->AddComponent<engine::render::Camera>();
  camera->orthographicSize = L::kCameraSize;
  camera->backgroundColor = {0.82f, 0.86f, 0.9f, 1.0f};

  const int ground = inputWorld.Layers().NameToLayer(game::LAYER_GROUND);
  const float bottom = L::kFloorTop - 1.0f;
  Block(inputWorld, "Floor Left", {L::kLeftFloorMinX, bottom}, {L::kLeftFloorMaxX, L::kFloorTop}, 0,
        ground);
  Block(inputWorld, "Floor Right", {L::kRightFloorMinX, bottom}, {L::kRightFloorMaxX, L::kFloorTop},
        0, ground);
  Block(inputWorld, "Wall", {L::kWallMinX, L::kFloorTop},
        {L::kWallMinX + 1.0f, L::kFloorTop + L::kWallHeight}, 6, ground);
  // Centre -0.25 less half of 1.5 gives a bottom edge at y -1, exactly the floor's top; in x it
  // covers -4.75 to -3.25.
  engine::GameObject* block =
      Block(inputWorld, "Block Reappear", L::kBlockCenter - L::kBlockSize * 0.5f,
            L::kBlockCenter + L::kBlockSize * 0.5f, 2, ground);
  block->SetActive(false);

  if (!inputWithWalkers) return;
  const engine::ObjectTemplate walker = game::PeopleTemplate();
  // Two walkers start above the left floor and two above the right one, short of the wall at x 6;
  // none starts over the gap between 1 and 2.5.
  game::SpawnPeople(inputWorld, walker, {-6.5f, 0.5f}, ColorMaterial(1));
  game::SpawnPeople(inputWorld, walker, {-2.5f, 2.0f}, ColorMaterial(4));
  game::SpawnPeople(inputWorld, walker, {3.2f, 1.0f}, ColorMaterial(3));
  game::SpawnPeople(inputWorld, walker, {4.6f, -0.2f}, ColorMaterial(8));
}

void RegisterWalkerTestScene(engine::World& inputWorld) {
  inputWorld.RegisterScene(kWalkerTestScene,
                           [](engine::World& w) { BuildWalkerTestScene(w, true); });
}

}  // namespace testing_support
