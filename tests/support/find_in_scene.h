#pragma once
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace testing_support {

// The object called "Parent/Child", or a name anywhere in the scene, inactive objects
// included; null when there is none.
inline engine::GameObject* FindInScene(engine::World& inputWorld, const std::string& inputPath) {
  const size_t slash = inputPath.find('/');
  const std::string first = inputPath.substr(0, slash);
  engine::GameObject* found = nullptr;
  for (engine::GameObject* root : inputWorld.RootObjects()) {
    found = root->Name() == first ? root : root->FindDescendant(first);
    if (found) break;
  }
  if (!found || slash == std::string::npos) return found;
  return found->FindDescendant(inputPath.substr(slash + 1));
}

}  // namespace testing_support
