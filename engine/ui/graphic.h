#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/ui_kinds.h"

namespace engine::ui {

class UiPainter;

// Anything drawn on a canvas: images and labels. The pointer hits a graphic whose
// raycastTarget is set while it is active and enabled, over its whole rectangle.
class Graphic : public Component {
 public:
  glm::vec4 color{1.0f};
  bool raycastTarget = true;

  // Set by the controls, apart from the colour the game sets: a toggle fades its
  // checkmark in and out, a button tints its image while pressed or not interactable.
  float crossFadeAlpha = 1.0f;
  glm::vec4 stateTint{1.0f};

  glm::vec4 DrawColor() const {
    return color * stateTint * glm::vec4(1.0f, 1.0f, 1.0f, crossFadeAlpha);
  }

  ComponentKinds Kinds() const override { return kGraphicKind; }

  // Emits the graphic's quads, in its own units.
  virtual void Paint(UiPainter& painter) = 0;
};

}  // namespace engine::ui
