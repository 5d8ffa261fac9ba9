#pragma once
#include <glm/glm.hpp>

#include "engine/ui/label.h"

namespace engine::ui {

// The rich-text kind of label: a label with an outline round its glyphs.
// outlineWidth runs from 0 (none) to 1 (an eighth of the font size).
class RichLabel : public Label {
 public:
  glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
  float outlineWidth = 0.0f;

  TextStyle StyleFor(float canvasScale) const override;
};

}  // namespace engine::ui
