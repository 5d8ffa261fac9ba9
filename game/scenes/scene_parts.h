#pragma once
#include <glm/glm.hpp>
#include <string>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

// The pieces every scene of the game is built from.

// The two services that survive loads: the store ("Stage Manager") and the sound service
// ("Audio Manager"). Every scene holds both, so the game can open with any of them; the
// copies a later scene brings remove themselves.
void CreateServices(engine::World& inputWorld);

// "Main Camera", tagged "MainCamera": orthographic, from z = -10, looking along +z.
engine::GameObject* CreateMainCamera(engine::World& inputWorld);

// "Canvas": screen space, 1280 x 720 reference, never smaller than that either way, so it
// is 720 units high on 16:9 and wider screens and 1280 units wide on narrower ones.
engine::GameObject* CreateCanvas(engine::World& inputWorld);

// A label element under `inputParent` whose text comes from the strings table.
engine::GameObject* CreateTextLabel(engine::World& inputWorld, engine::GameObject& inputParent,
                                    const std::string& inputName, const std::string& inputTextId,
                                    glm::vec2 inputPosition, glm::vec2 inputSize,
                                    float inputFontSize, const std::string& inputSuffix = {});

// An empty element under `inputParent`, held for what a later piece of the game puts there.
engine::GameObject* CreatePlaceholder(engine::World& inputWorld, engine::GameObject& inputParent,
                                      const std::string& inputName, glm::vec2 inputPosition,
                                      glm::vec2 inputSize);

}  // namespace game
