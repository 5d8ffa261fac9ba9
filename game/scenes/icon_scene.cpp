/*
 * Builds a still composition for the game's icon out of three layers and a camera looking at the
 * origin. Depth does the stacking: the camera sits at z -10, so the walker at -1 covers the ring
 * at 0, which in turn lies before the disc at 0.5. The walker gets an animator and a figure but no
 * physics, so its pose depends only on the parameters set here and on how long the scene runs.
 */
#include "game/scenes/icon_scene.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "game/colorlayers/color_model.h"
#include "game/scenes/templates/color_templates.h"
#include "game/walkers/people_figure.h"

namespace game {

namespace {

// The ring fills the view but for a thin margin; the walker stands on the disc inside it,
// tall enough to reach over the ring at head and feet.
constexpr float kRingRadius = 0.96f;
constexpr float kDiscRadius = 0.52f;
constexpr float kWalkerScale = 1.3f;
// The z of -1 keeps the figure in front of the ring, which its head and feet overlap.
constexpr glm::vec3 kWalkerPosition{-0.04f, -0.6f, -1.0f};
constexpr glm::vec4 kDiscColor{0.27f, 0.26f, 0.31f, 1.0f};

}  // namespace

void BuildIconScene(engine::World& inputWorld) {
  engine::GameObject* cameraObject = inputWorld.CreateObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
  auto* camera = cameraObject->AddComponent<engine::render::Camera>();
  // Half the view's height, so the view reaches from -1 to 1 and the ring's 0.96 leaves a margin
  // of 0.04.
  camera->orthographicSize = 1.0f;
  // Zero alpha as well as black, so the area around the ring is left uncovered.
  camera->backgroundColor = glm::vec4(0.0f);

  engine::GameObject* disc = inputWorld.CreateObject("Icon Disc");
  disc->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.5f});
  auto discMaterial =
      std::make_shared<engine::render::Material>("Icon Disc", engine::render::shaders::kUnlit);
  discMaterial->SetColor(kDiscColor);
  disc->AddComponent<engine::render::MeshRenderer>(engine::render::Mesh::Disc(kDiscRadius, 128),
                                                   discMaterial);

  engine::GameObject* ring = inputWorld.CreateObject("Color Circle");
  ring->GetTransform().SetLocalScale({kRingRadius, kRingRadius, 1.0f});
  auto ringMaterial =
      std::make_shared<engine::render::Material>("Color Circle", engine::render::shaders::kUnlit);
  ringMaterial->SetColor(glm::vec4(1.0f));
  ring->AddComponent<engine::render::MeshRenderer>(ColorRingMesh(), ringMaterial);

  // A walker's figure and run cycle, without the body that would make it fall.
  engine::GameObject* walker = inputWorld.CreateObject("Icon People");
  walker->GetTransform().SetLocalPosition(kWalkerPosition);
  walker->GetTransform().SetLocalScale({kWalkerScale, kWalkerScale, kWalkerScale});
  auto* animator = walker->AddComponent<engine::animation::Animator>(PeopleAnimatorController());
  // The material and the run cycle below are picked by the same constant, so the walker's colour
  // and its run change together.
  BuildPeopleFigure(inputWorld, *walker, ColorMaterials()[size_t(kIconWalkerColor)]);
  // No body means no landing to report, so the ground state is set by hand.
  animator->SetBool("isGround", true);
  animator->SetInteger("RunIndex", kIconWalkerColor);
}

}  // namespace game
