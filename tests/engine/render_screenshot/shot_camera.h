#pragma once
#include <glm/glm.hpp>

#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace render_shot {

// The main camera of a shot scene: at z = -10, nine units high, over `inputBackground`.
inline engine::render::Camera* AddShotCamera(engine::World& inputWorld, glm::vec4 inputBackground) {
  auto* object = inputWorld.CreateObject("Main Camera");
  object->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
  auto* camera = object->AddComponent<engine::render::Camera>();
  camera->orthographicSize = 4.5f;
  camera->backgroundColor = inputBackground;
  return camera;
}

}  // namespace render_shot
