#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/ui/image.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

// The building blocks of the scenes' canvases.

// A canvas element under `inputParent` (null: at the top of the scene), `inputSize` big,
// at `inputPosition` from its anchor.
engine::GameObject* CreateUiElement(engine::World& inputWorld, engine::GameObject* inputParent,
                                    const std::string& inputName, glm::vec2 inputPosition,
                                    glm::vec2 inputSize);

// A shape drawn in `inputColor` (`inputParameter`: the shape's corner radius or the like)
// that takes the presses on it, as a button's face does.
engine::ui::Image* AddImage(engine::GameObject& inputObject, engine::ui::ImageShape inputShape,
                            glm::vec4 inputColor, float inputParameter = 0.0f);

// The same shape as a picture only: presses go through it to whatever lies below.
engine::ui::Image* AddPicture(engine::GameObject& inputObject, engine::ui::ImageShape inputShape,
                              glm::vec4 inputColor, float inputParameter = 0.0f);

}  // namespace game
