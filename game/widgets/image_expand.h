#pragma once
#include "engine/core/component.h"

namespace game {

// Fits the rectangle of its own object to the screen once, at start: the element is scaled to the
// canvas's height, keeping its aspect.
class ImageExpand : public engine::Component {
 public:
  void Start() override;
};

}  // namespace game
