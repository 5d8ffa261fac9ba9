/*
 * Runs a template's build function between BeginBuild and EndBuild on the world, with or without
 * placing the root it returns.
 */
#include "engine/core/object_template.h"

#include <stdexcept>

#include "engine/core/world.h"

namespace engine {

GameObject* ObjectTemplate::Instantiate(World& world) const {
  if (!build) throw std::logic_error("ObjectTemplate '" + name + "' has nothing to build");
  world.BeginBuild();
  GameObject* root = nullptr;
  try {
    root = build(world);
  } catch (...) {
    // A throwing build must still close what BeginBuild opened before the exception goes on.
    world.EndBuild();
    throw;
  }
  world.EndBuild();
  return root;
}

GameObject* ObjectTemplate::Instantiate(World& world, const glm::vec3& position,
                                        const glm::vec3& eulerDegrees) const {
  if (!build) throw std::logic_error("ObjectTemplate '" + name + "' has nothing to build");
  world.BeginBuild();
  GameObject* root = nullptr;
  try {
    root = build(world);
    if (root) {
      // Placed before EndBuild, so components wake with the root already in position.
      root->GetTransform().SetPosition(position);
      root->GetTransform().SetEulerAngles(eulerDegrees);
    }
  } catch (...) {
    world.EndBuild();
    throw;
  }
  world.EndBuild();
  return root;
}

}  // namespace engine
