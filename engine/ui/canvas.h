#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/ui_kinds.h"

namespace engine::ui {

// A screen-space canvas on a root object. Every element below it is laid out in canvas
// units from the canvas centre; a CanvasScaler on the same object sets how many pixels a
// unit covers (1 without one). Canvases draw after every camera, lower sortingOrder
// first, and within a canvas in hierarchy order: later siblings are on top.
class Canvas : public Component {
 public:
  int sortingOrder = 0;

  ComponentKinds Kinds() const override { return kCanvasKind; }

  glm::vec2 ScreenSize() const;  // pixels
  float ScaleFactor() const;     // pixels per canvas unit
  glm::vec2 Size() const;        // canvas units
  // Screen pixels (origin bottom-left) to canvas units from the centre, and back.
  glm::vec2 ScreenToCanvas(glm::vec2 screenPoint) const;
  glm::mat3 CanvasToScreen() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::ui
