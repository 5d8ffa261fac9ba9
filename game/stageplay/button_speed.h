#pragma once
#include "engine/core/component.h"

namespace game {

// A hold button: the game runs at triple speed while it is held down.
class ButtonSpeed : public engine::Component {
 public:
  bool isButtonSizeChange = false;  // shown enlarged while held

  // Bound to the button's pointer-down and pointer-up events.
  void PointerDown();
  void PointerUp();
};

}  // namespace game
