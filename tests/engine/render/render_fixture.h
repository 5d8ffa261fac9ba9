/*
 * Sets up a world with a render system that draws into a recording backend, so tests can step
 * frames and read what was drawn. The builders add cameras and cubes to that world, and RendersOf
 * picks one camera's records out of the backend.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/null_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "tests/support/headless_game.h"

namespace render_test {

// A headless game with the null render backend, and small builders for scene pieces.
struct RenderGame {
  // The order of these members matters: the render system is installed from the game's world and
  // the backend, so both must be initialised before it.
  testing_support::HeadlessGame game;
  std::shared_ptr<engine::render::NullBackend> backend =
      std::make_shared<engine::render::NullBackend>();
  engine::render::RenderSystem& render =
      engine::render::RenderSystem::Install(game.World(), backend);

  engine::World& World() { return game.World(); }

  engine::render::Camera* AddCamera(const std::string& name, float depth = 0.0f) {
    World().BeginBuild();
    auto* object = World().CreateObject(name);
    // From z = -10 the camera faces cubes near the origin, and a larger z is farther away. The
    // returned pointer belongs to the world, so callers must not delete it.
    object->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = object->AddComponent<engine::render::Camera>();
    camera->depth = depth;
    World().EndBuild();
    return camera;
  }

  engine::render::MeshRenderer* AddCube(const std::string& name,
                                        engine::render::MaterialPtr material,
                                        glm::vec3 position = glm::vec3(0.0f), int layer = 0) {
    World().BeginBuild();
    auto* object = World().CreateObject(name);
    object->GetTransform().SetPosition(position);
    object->SetLayer(layer);
    auto* r = object->AddComponent<engine::render::MeshRenderer>(engine::render::Mesh::Cube(),
                                                                 std::move(material));
    World().EndBuild();
    return r;
  }

  // Renders of the named camera's object, in order.
  std::vector<engine::render::NullBackend::CameraRender> RendersOf(const std::string& name) const {
    std::vector<engine::render::NullBackend::CameraRender> out;
    for (const auto& r : backend->CameraRenders())
      if (r.objectName == name) out.push_back(r);
    return out;
  }
};

}  // namespace render_test
