// Opens a window and draws closed meshes (cubes and spheres) turned, stretched and
// mirrored, opaque and see-through, then writes the picture as a PNG:
//   closed_mesh_shot OUT.png closed|open|shared
// "open" draws copies of the same meshes marked as not closed, so every face is drawn;
// "closed" lets the faces turned away be left out; "shared" gives the parts of the figure
// at the bottom one material, so that they are drawn as one mesh. The three pictures must
// be the same.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "tests/engine/render_screenshot/shot_camera.h"
#include "tests/support/window_shot.h"

namespace {

using namespace engine::render;

struct Placement {
  glm::vec3 position;
  glm::vec3 eulerDegrees;
  glm::vec3 scale;
  glm::vec4 color;
  bool sphere;
};

// Mirrored ones have one or three negative scales.
constexpr Placement kPlacements[] = {
    {{-5.0f, 2.0f, 0.0f}, {20, 35, 10}, {1.5f, 1.5f, 1.5f}, {0.9f, 0.2f, 0.2f, 1}, false},
    {{-2.0f, 2.0f, 0.0f}, {-30, 60, 0}, {-1.5f, 1.2f, 1.5f}, {0.2f, 0.8f, 0.2f, 1}, false},
    {{1.0f, 2.0f, 0.0f}, {45, 0, 45}, {-1.0f, -1.0f, -1.0f}, {0.2f, 0.3f, 0.9f, 1}, false},
    {{4.0f, 2.0f, 0.0f}, {10, 80, 30}, {2.0f, 0.6f, 1.0f}, {0.9f, 0.8f, 0.1f, 1}, false},
    {{-5.0f, -1.5f, 0.0f}, {0, 0, 0}, {1.8f, 1.8f, 1.8f}, {0.9f, 0.5f, 0.1f, 1}, true},
    {{-2.0f, -1.5f, 0.0f}, {30, 40, 0}, {-1.2f, 2.0f, 1.0f}, {0.6f, 0.2f, 0.8f, 1}, true},
    {{1.0f, -1.5f, 0.0f}, {90, 0, 20}, {1.0f, 2.2f, -1.0f}, {0.1f, 0.8f, 0.9f, 1}, true},
    {{4.0f, -1.5f, 0.0f}, {0, 0, 0}, {1.5f, 1.5f, 1.5f}, {0.9f, 0.9f, 0.9f, 0.5f}, true},
    // A see-through cube in front of an opaque sphere: its far faces show through it.
    {{4.0f, -1.5f, -2.0f}, {25, 25, 0}, {1.0f, 1.0f, 1.0f}, {0.2f, 0.2f, 0.9f, 0.4f}, false},
};

bool open = false;
bool shared = false;

// A little figure of parts one after another in one colour, turned and mirrored.
constexpr Placement kFigure[] = {
    {{-1.0f, -3.6f, 0.0f}, {0, 0, 0}, {0.8f, 1.2f, 0.8f}, {0.3f, 0.7f, 0.4f, 1}, true},
    {{-1.0f, -2.8f, 0.0f}, {0, 30, 0}, {0.6f, 0.6f, 0.6f}, {0.3f, 0.7f, 0.4f, 1}, true},
    {{-0.5f, -3.6f, 0.0f}, {0, 0, 40}, {-0.3f, 0.8f, 0.3f}, {0.3f, 0.7f, 0.4f, 1}, true},
    {{-1.5f, -3.6f, 0.0f}, {0, 0, -40}, {0.3f, 0.8f, 0.3f}, {0.3f, 0.7f, 0.4f, 1}, true},
    {{-1.0f, -4.2f, -0.2f}, {15, 20, 0}, {0.5f, 0.3f, 0.4f}, {0.3f, 0.7f, 0.4f, 1}, false},
};

MeshPtr Shape(bool sphere) {
  MeshPtr mesh = sphere ? Mesh::Sphere(0.5f, 7, 12) : Mesh::Cube(1.0f);
  if (open) {
    mesh = std::make_shared<Mesh>(*mesh);
    mesh->SetClosed(false);
  }
  return mesh;
}

void Build(engine::World& world) {
  world.BeginBuild();
  render_shot::AddShotCamera(world, {0.15f, 0.15f, 0.18f, 1.0f});
  auto place = [&](const Placement& p, MaterialPtr material) {
    auto* object = world.CreateObject(p.sphere ? "Sphere" : "Cube");
    object->GetTransform().SetPosition(p.position);
    object->GetTransform().SetLocalEulerAngles(p.eulerDegrees);
    object->GetTransform().SetLocalScale(p.scale);
    object->AddComponent<MeshRenderer>(Shape(p.sphere), std::move(material));
  };
  for (const Placement& p : kPlacements) {
    MaterialPtr material = MakeColorMaterial("Shape", p.color);
    if (p.color.a < 1.0f) material->SetTransparent(true);
    place(p, material);
  }
  const MaterialPtr figure = MakeColorMaterial("Figure", kFigure[0].color);
  for (const Placement& p : kFigure)
    place(p, shared ? figure : MakeColorMaterial("Figure", p.color));
  world.EndBuild();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc >= 3 ? argv[2] : "";
  if (mode != "closed" && mode != "open" && mode != "shared") {
    std::fprintf(stderr, "usage: closed_mesh_shot OUT.png closed|open|shared\n");
    return 2;
  }
  open = mode == "open";
  shared = mode == "shared";
  testing_support::WindowShot shot;
  shot.name = "closed_mesh_shot";
  shot.path = argv[1];
  shot.compose = [](engine::World& world, std::shared_ptr<RenderBackend> backend) {
    RenderSystem::Install(world, std::move(backend));
    world.RegisterScene("Closed", Build);
    world.LoadScene("Closed");
  };
  return testing_support::RunWindowShot(shot);
}
