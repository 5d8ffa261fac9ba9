#pragma once
#include <cstdint>

namespace game {

// The press animation of the stage control buttons: swell, shrink, then act.
enum class ButtonState : int32_t {
  IDLE = 0,     // waiting for a press
  EFFECT0 = 1,  // pressed; the swell starts in the next frame
  EFFECT1 = 2,  // swelling; the shrink starts when the swell has finished
  EFFECT2 = 3,  // shrinking; the action runs when the shrink has finished
};

}  // namespace game
