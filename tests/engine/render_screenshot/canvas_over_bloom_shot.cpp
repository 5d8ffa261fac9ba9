// Opens a window and plays a scene under a bloom whose walkers stop while the canvas over
// it goes on changing: a see-through quad slides across bright blocks, another blinks, a
// third goes away. Once the walkers stand still, only the canvas changes, and what lies
// under each of its changes must be the scene with its bloom as drawing it whole gives.
// Writes the last presented picture as a PNG:
//   canvas_over_bloom_shot OUT.png kept|whole
// "kept" draws as a game window does (only what changed); "whole" draws every frame anew.
// The two pictures must be the same.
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

// The frame from which the walkers stand still and only the canvas changes.
constexpr int kWalkersStop = int(RenderSystem::kStillFrames) + 5;

// Canvas quads drawn in the Render phase, as the canvas draws them.
struct Overlay : engine::Subsystem {
  float slide = 150.0f;
  bool blinkShown = true;
  bool lastShown = true;
  static ScreenQuad Quad(glm::vec2 center, glm::vec2 size, glm::vec4 color) {
    ScreenQuad q;
    q.center = center;
    q.size = size;
    q.color = color;
    return q;
  }
  void Render(engine::World& world) override {
    std::vector<ScreenQuad> quads;
    quads.push_back(Quad({slide, 300.0f}, {90.0f, 60.0f}, {0.1f, 0.2f, 0.9f, 0.6f}));
    if (blinkShown)
      quads.push_back(Quad({900.0f, 420.0f}, {50.0f, 50.0f}, {0.95f, 0.95f, 0.2f, 0.8f}));
    if (lastShown)
      quads.push_back(Quad({640.0f, 200.0f}, {120.0f, 40.0f}, {0.9f, 0.3f, 0.6f, 1.0f}));
    world.Get<ScreenDrawer>().DrawScreenQuads(quads.data(), quads.size());
  }
};

std::vector<engine::GameObject*> walkers;

engine::GameObject* AddCube(engine::World& world, const char* name, glm::vec3 at, glm::vec3 size,
                            glm::vec4 colour) {
  auto* object = world.CreateObject(name);
  object->GetTransform().SetPosition(at);
  object->GetTransform().SetLocalScale(size);
  object->AddComponent<MeshRenderer>(Mesh::Cube(1.0f), MakeColorMaterial(name, colour));
  return object;
}

void Build(engine::World& world) {
  world.BeginBuild();
  // Dark, with bright blocks under the canvas: the bloom reaches under every quad.
  Camera* camera = render_shot::AddShotCamera(world, {0.06f, 0.06f, 0.08f, 1.0f});
  camera->Object().AddComponent<PostProcessing>()->profile = PostProcessProfile::High();
  AddCube(world, "White", {-3.0f, 0.5f, 0.0f}, {3.0f, 1.0f, 1.0f}, {1, 1, 1, 1});
  AddCube(world, "Yellow", {3.5f, -1.5f, 0.0f}, {1.5f, 1.5f, 1.0f}, {1, 0.9f, 0.2f, 1});
  AddCube(world, "Cyan", {0.0f, 2.0f, 0.0f}, {2.0f, 0.6f, 1.0f}, {0.2f, 1, 1, 1});
  walkers.clear();
  for (int i = 0; i < 2; ++i)
    walkers.push_back(AddCube(world, "Walker", {-6.0f + 8.0f * float(i), -2.5f, 0.0f},
                              glm::vec3(0.6f), {0.3f, 1, 0.3f, 1}));
  world.EndBuild();
}

void Move(engine::World& world, int frame) {
  if (frame < kWalkersStop)
    for (engine::GameObject* walker : walkers) {
      glm::vec3 p = walker->GetTransform().Position();
      p.x += 0.05f;
      walker->GetTransform().SetPosition(p);
    }
  Overlay& overlay = world.Get<Overlay>();
  overlay.slide += 17.0f;
  overlay.blinkShown = frame % 6 < 3;
  if (frame == kWalkersStop + 10) overlay.lastShown = false;
}

}  // namespace

int main(int argc, char** argv) {
  // Past the walkers' stop and twenty frames in which only the canvas changes.
  return render_shot::RunKeptOrWholeShot(
      argc, argv, "canvas_over_bloom_shot", kWalkersStop + 20,
      [](engine::World& world) {
        world.AddSubsystem<Overlay>();
        world.RegisterScene("CanvasOverBloom", Build);
        world.LoadScene("CanvasOverBloom");
      },
      Move);
}
