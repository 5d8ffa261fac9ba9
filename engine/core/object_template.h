#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace engine {

class GameObject;
class World;

// A function that builds an object hierarchy in a world and returns its root.
// Instantiating it builds the hierarchy, places the root, then wakes every new component.
struct ObjectTemplate {
  std::string name;
  std::function<GameObject*(World&)> build;

  explicit operator bool() const { return static_cast<bool>(build); }
  // At the template's own placement.
  GameObject* Instantiate(World& world) const;
  // At a world position, with a rotation in Euler degrees (none by default).
  GameObject* Instantiate(World& world, const glm::vec3& position,
                          const glm::vec3& eulerDegrees = glm::vec3(0.0f)) const;
};

}  // namespace engine
