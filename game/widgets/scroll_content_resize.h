#pragma once
#include "engine/core/component.h"

namespace game {

// Fits the rectangle of its own object to the screen once, at start: the content of a scroll view
// takes the canvas's full height and keeps its width.
class ScrollContentResize : public engine::Component {
 public:
  void Start() override;
};

}  // namespace game
