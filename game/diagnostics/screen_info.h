#pragma once
#include "engine/core/component.h"

namespace game {

// Shows the screen's size in pixels ("1280, 720") in its own label, once, when it starts.
class ScreenInfo : public engine::Component {
 public:
  void Start() override;
};

}  // namespace game
