#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/ui_kinds.h"

namespace engine::ui {

// Draws the graphic of its object once more in effectColor behind itself, shifted by
// effectDistance (canvas units) in the four diagonal directions: a rim round an image or
// a label. Switched on and off with the component's enabled flag.
class Outline : public Component {
 public:
  glm::vec4 effectColor{0.0f, 0.0f, 0.0f, 0.5f};
  glm::vec2 effectDistance{1.0f, -1.0f};
  bool useGraphicAlpha = true;  // the rim fades with the graphic

  ComponentKinds Kinds() const override { return kOutlineKind; }
};

}  // namespace engine::ui
