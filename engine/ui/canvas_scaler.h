#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/ui_kinds.h"

namespace engine::ui {

// How many screen pixels a canvas unit covers, from a reference resolution. With the
// game's reference of 1280 x 720, matching the height on screens of 16:9 or wider and the
// width on narrower ones gives a canvas 720 units high or 1280 units wide.
class CanvasScaler : public Component {
 public:
  enum class ScreenMatchMode {
    MATCH_WIDTH_OR_HEIGHT,  // blend of width and height matching, by matchWidthOrHeight
    EXPAND,                 // the canvas is never smaller than the reference either way
    SHRINK,                 // the canvas is never larger than the reference either way
  };

  glm::vec2 referenceResolution{1280.0f, 720.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MATCH_WIDTH_OR_HEIGHT;
  float matchWidthOrHeight = 0.0f;  // 0 matches the width, 1 the height

  ComponentKinds Kinds() const override { return kCanvasScalerKind; }

  float ScaleFactorFor(glm::vec2 screenSize) const;
};

}  // namespace engine::ui
