/*
 * Builds canvas elements in two steps: CreateUiElement makes an object with a RectTransform, and
 * AddImage or AddPicture then hangs a generated shape on it.
 */
#include "game/scenes/ui_build.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace ui = engine::ui;

engine::GameObject* CreateUiElement(engine::World& inputWorld, engine::GameObject* inputParent,
                                    const std::string& inputName, glm::vec2 inputPosition,
                                    glm::vec2 inputSize) {
  engine::GameObject* object = inputWorld.CreateObject(inputName, inputParent);
  auto* rect = object->AddComponent<ui::RectTransform>();
  // The position is measured from the anchor, which is left as RectTransform sets it; a caller
  // that wants another anchor changes it on the returned object.
  rect->SetSize(inputSize);
  rect->SetAnchoredPosition(inputPosition);
  return object;
}

ui::Image* AddImage(engine::GameObject& inputObject, ui::ImageShape inputShape,
                    glm::vec4 inputColor, float inputParameter) {
  auto* image = inputObject.AddComponent<ui::Image>();
  image->sprite = ui::Sprite::Shape(inputShape, inputParameter);
  image->color = inputColor;
  return image;
}

ui::Image* AddPicture(engine::GameObject& inputObject, ui::ImageShape inputShape,
                      glm::vec4 inputColor, float inputParameter) {
  ui::Image* image = AddImage(inputObject, inputShape, inputColor, inputParameter);
  // AddImage leaves this flag alone; without clearing it, a picture laid over a button would take
  // the button's presses.
  image->raycastTarget = false;
  return image;
}

}  // namespace game
