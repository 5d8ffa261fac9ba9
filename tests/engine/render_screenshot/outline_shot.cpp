// Opens a window and plays a scene with an outline pass as the stages have one: a camera
// that renders on demand with a depth texture, whose depth is turned into an outline
// picture shown over the scene until the next refresh. A block moves and changes colour
// between two refreshes, walkers run on under a bloom. Writes the last presented picture:
//   outline_shot OUT.png kept|whole
// "kept" draws as a game window does (only what changed); "whole" draws every frame anew.
// The two pictures must be the same.
#include <memory>
#include <vector>

#include "engine/core/component.h"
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

constexpr int kBlockLayer = 8;

// After each render of its camera: the depth it left becomes the outline picture, and the
// camera goes off until the next refresh.
struct OutlinePass : engine::Component {
  RenderTexturePtr outline;
  MaterialPtr edges = MakeDepthEdgeMaterial({1.0f, 0.9f, 0.2f, 1.0f});
  void OnPostRender() override {
    auto& render = GetWorld().Get<RenderSystem>();
    if (!outline)
      outline = render.CreateRenderTexture(render.RenderWidth(), render.RenderHeight(), 0);
    RenderTexturePtr before = render.ActiveTarget();
    render.SetActiveTarget(outline);
    render.Clear(true, true, glm::vec4(0.0f));
    render.DrawFullScreen(*edges, outline.get());
    render.SetActiveTarget(before);
    if (auto* camera = Object().GetComponent<Camera>()) camera->SetEnabled(false);
  }
};

struct Scene {
  Camera* main = nullptr;
  Camera* outlineCamera = nullptr;
  OutlinePass* pass = nullptr;
  std::vector<engine::GameObject*> walkers;
  engine::GameObject* block = nullptr;
  MaterialPtr blockColour;
};
Scene scene;

// The outline picture over the whole screen, drawn in the Render phase as the canvas is.
struct OutlineOverlay : engine::Subsystem {
  void Render(engine::World& world) override {
    if (!scene.pass || !scene.pass->outline) return;
    auto& render = world.Get<RenderSystem>();
    ScreenQuad q;
    q.size = {float(render.ScreenWidth()), float(render.ScreenHeight())};
    q.center = q.size * 0.5f;
    q.texture = scene.pass->outline->ColorTexture();
    world.Get<ScreenDrawer>().DrawScreenQuads(&q, 1);
  }
};

engine::GameObject* AddCube(engine::World& world, const char* name, glm::vec3 at, glm::vec3 size,
                            MaterialPtr material, int layer) {
  auto* object = world.CreateObject(name);
  object->SetLayer(layer);
  object->GetTransform().SetPosition(at);
  object->GetTransform().SetLocalScale(size);
  object->AddComponent<MeshRenderer>(Mesh::Cube(1.0f), std::move(material));
  return object;
}

void Build(engine::World& world) {
  world.BeginBuild();
  scene.main = render_shot::AddShotCamera(world, {0.1f, 0.1f, 0.14f, 1.0f});
  scene.main->Object().AddComponent<PostProcessing>()->profile = PostProcessProfile::High();
  // The blocks, on their own layer, at two depths so that their outlines cross.
  AddCube(world, "Floor", {0.0f, -3.0f, 1.0f}, {12.0f, 1.0f, 1.0f},
          MakeColorMaterial("Grey", {0.5f, 0.5f, 0.55f, 1}), kBlockLayer);
  scene.blockColour = MakeColorMaterial("Block", {0.9f, 0.2f, 0.1f, 1});
  scene.block = AddCube(world, "Block", {-2.0f, -2.0f, 0.0f}, {1.5f, 2.0f, 1.0f}, scene.blockColour,
                        kBlockLayer);
  for (int i = 0; i < 2; ++i)
    scene.walkers.push_back(AddCube(world, "Walker", {-5.0f + 7.0f * float(i), 1.0f, 0.0f},
                                    glm::vec3(0.6f),
                                    MakeColorMaterial("Walker", {0.3f, 0.9f, 0.3f, 1}), 0));
  auto* outlineObject = world.CreateObject("Outline Camera");
  outlineObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
  scene.outlineCamera = outlineObject->AddComponent<Camera>();
  scene.outlineCamera->orthographicSize = 4.5f;
  scene.outlineCamera->depth = -1.0f;
  scene.outlineCamera->backgroundColor = glm::vec4(0.0f);
  scene.outlineCamera->cullingMask = 1u << kBlockLayer;
  scene.outlineCamera->depthTexture = true;
  scene.pass = outlineObject->AddComponent<OutlinePass>();
  scene.outlineCamera->SetEnabled(false);
  world.EndBuild();
}

// A refresh as a colour change makes one: the stage changes, then the outline camera
// renders once.
void Refresh() {
  scene.outlineCamera->SetEnabled(true);
  scene.outlineCamera->Render();
}

void Move(engine::World&, int frame) {
  for (engine::GameObject* walker : scene.walkers) {
    glm::vec3 p = walker->GetTransform().Position();
    p.x += 0.05f;
    walker->GetTransform().SetPosition(p);
  }
  if (frame == 5) Refresh();
  // The second refresh, once the blocks stand in the still picture: a block of another
  // colour in another place, the rest as it was.
  if (frame == int(RenderSystem::kStillFrames) + 10) {
    scene.blockColour->SetColor({0.1f, 0.4f, 0.9f, 1});
    scene.block->GetTransform().SetPosition({2.5f, -1.5f, 0.0f});
    Refresh();
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Past the still picture's settling, the second refresh and a few frames after it.
  return render_shot::RunKeptOrWholeShot(
      argc, argv, "outline_shot", int(RenderSystem::kStillFrames) + 20,
      [](engine::World& world) {
        world.AddSubsystem<OutlineOverlay>();
        world.RegisterScene("Outline", Build);
        world.LoadScene("Outline");
      },
      Move);
}
