/*
 * Builds a small stage from scaled cubes inside the game's own play scene. BuildTestStage gives
 * the scene builder default play values, the walker template and a callback, and the callback
 * makes three blocks through Block as children of the stage data object it receives.
 */
#include "tests/support/test_stage.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "game/colorlayers/color_model.h"

namespace testing_support {

namespace {

engine::GameObject* Block(engine::World& inputWorld, engine::GameObject& inputParent,
                          const std::string& inputName, int inputColor, glm::vec2 inputCenter,
                          glm::vec2 inputSize) {
  engine::GameObject* block = inputWorld.CreateObject(inputName, &inputParent);
  // The same index picks the tag here and the material below, so name and visible colour agree; it
  // must be in range for both tables.
  block->SetTag(std::string(game::COLOR_NAMES[size_t(inputColor)]));
  block->SetLayer(inputWorld.Layers().NameToLayer(game::LAYER_GROUND));
  block->GetTransform().SetLocalPosition({inputCenter.x, inputCenter.y, 0.0f});
  block->GetTransform().SetLocalScale({inputSize.x, inputSize.y, 1.0f});
  block->AddComponent<engine::render::MeshRenderer>(engine::render::Mesh::Cube(),
                                                    game::ColorMaterials()[size_t(inputColor)]);
  block->AddComponent<engine::BoxCollider2D>(glm::vec2(1.0f, 1.0f));
  return block;
}

}  // namespace

game::StagePlayValues TestStageValues() {
  return game::StagePlayValues{};
}

void BuildTestStage(engine::World& inputWorld, const engine::ObjectTemplate& inputPeopleTemplate) {
  game::BuildStagePlayScene(
      inputWorld, TestStageValues(), inputPeopleTemplate,
      [](engine::World& inputBlocksWorld, engine::GameObject& inputStageData) {
        // Centre, then size: y -0.5 with height 1 puts the floor's top at y 0, where the wall's
        // foot also lies (1 - 2/2).
        Block(inputBlocksWorld, inputStageData, "Floor", 9, {0.0f, -0.5f}, {12.0f, 1.0f});
        Block(inputBlocksWorld, inputStageData, "Wall", kTestStageWallColor,
              {kTestStageWallX, 1.0f}, {0.5f, 2.0f});
        // Spans x 5.5 to 6, flush with the floor's right end, and y -0.5 to 2.5, so its foot is
        // sunk into the floor.
        Block(inputBlocksWorld, inputStageData, "Back Wall", 9, {5.75f, 1.0f}, {0.5f, 3.0f});
      });
}

}  // namespace testing_support
