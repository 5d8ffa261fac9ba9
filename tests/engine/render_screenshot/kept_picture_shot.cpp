// Opens a window and plays a scene whose parts move, stand still, appear and vanish, under
// a bloom, with a canvas quad over it, then writes the last presented picture as a PNG:
//   kept_picture_shot OUT.png kept|whole
// "kept" draws as a game window does (only what changed); "whole" draws every frame anew.
// The two pictures must be the same.
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/post_processing.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "tests/engine/render_screenshot/kept_or_whole_shot.h"
#include "tests/engine/render_screenshot/shot_camera.h"

namespace {

using namespace engine::render;

// A canvas quad that slides along the bottom, drawn in the Render phase as the canvas is.
struct SlidingQuad : engine::Subsystem {
  float x = 200.0f;
  void Render(engine::World& world) override {
    ScreenQuad q;
    q.center = {x, 80.0f};
    q.size = {60.0f, 30.0f};
    q.color = {0.1f, 0.2f, 0.9f, 0.7f};
    world.Get<ScreenDrawer>().DrawScreenQuads(&q, 1);
  }
};

struct Scene {
  std::vector<engine::GameObject*> movers;
  engine::GameObject* blinker = nullptr;
  MaterialPtr changing;
};
Scene scene;

engine::GameObject* AddCube(engine::World& world, const char* name, glm::vec3 at, float size,
                            MaterialPtr material) {
  auto* object = world.CreateObject(name);
  object->GetTransform().SetPosition(at);
  object->GetTransform().SetLocalScale(glm::vec3(size));
  object->AddComponent<MeshRenderer>(Mesh::Cube(1.0f), std::move(material));
  return object;
}

void Build(engine::World& world) {
  world.BeginBuild();
  // Dark: the bloom shows strongly.
  engine::render::Camera* camera = render_shot::AddShotCamera(world, {0.08f, 0.08f, 0.1f, 1.0f});
  camera->Object().AddComponent<PostProcessing>()->profile = PostProcessProfile::High();
  // Blocks that stand still (into the still picture), one whose colour changes late.
  AddCube(world, "Block A", {-5.0f, -2.5f, 0.0f}, 1.5f,
          MakeColorMaterial("Grey", {0.5f, 0.5f, 0.55f, 1}));
  scene.changing = MakeColorMaterial("Red", {0.9f, 0.1f, 0.1f, 1});
  AddCube(world, "Block B", {5.0f, -2.5f, 0.0f}, 1.5f, scene.changing);
  // Walkers far apart: each changes its own small part of the picture.
  const glm::vec4 colours[] = {{1, 0.9f, 0.1f, 1}, {0.2f, 0.8f, 0.2f, 1}, {1, 1, 1, 1}};
  for (int i = 0; i < 3; ++i)
    scene.movers.push_back(AddCube(world, "Walker", {-6.0f + 6.0f * float(i), 1.0f, 0.0f}, 0.6f,
                                   MakeColorMaterial("Walker", colours[i])));
  auto see = std::make_shared<Material>("See-through", shaders::kUnlit);
  see->SetColor({0.1f, 0.85f, 0.9f, 0.5f});
  see->SetTransparent(true);
  auto* disc = world.CreateObject("Disc");
  disc->GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
  disc->AddComponent<MeshRenderer>(Mesh::Disc(0.5f, 32), see);
  scene.movers.push_back(disc);
  scene.blinker = AddCube(world, "Blinker", {3.0f, 3.0f, 0.0f}, 0.5f,
                          MakeColorMaterial("Blinker", {0.6f, 0.2f, 0.8f, 1}));
  world.EndBuild();
}

void Move(engine::World& world, int frame) {
  for (size_t i = 0; i < scene.movers.size(); ++i) {
    auto& t = scene.movers[i]->GetTransform();
    glm::vec3 p = t.Position();
    p.x += 0.04f + 0.01f * float(i);
    p.y += 0.02f * std::sin(float(frame) * 0.3f + float(i));
    t.SetPosition(p);
  }
  scene.blinker->SetActive(frame % 10 < 5);
  if (frame == 50) scene.changing->SetColor({0.1f, 0.3f, 0.9f, 1});
  world.Get<SlidingQuad>().x += 3.0f;
}

}  // namespace

int main(int argc, char** argv) {
  // Past the still picture's settling and the late colour change.
  return render_shot::RunKeptOrWholeShot(
      argc, argv, "kept_picture_shot", int(RenderSystem::kStillFrames) + 40,
      [](engine::World& world) {
        world.AddSubsystem<SlidingQuad>();
        world.RegisterScene("Kept", Build);
        world.LoadScene("Kept");
      },
      Move);
}
