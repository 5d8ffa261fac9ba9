#pragma once
#include "engine/core/component.h"

namespace game {

// Sways its object's orientation in a slow figure of eight on game time: ±`MoveWidth`
// degrees about x and y, one whole sway in 2π / `Speed` seconds (about 31 s). It stands
// still while the game is paused.
class CameraMove : public engine::Component {
 public:
  static constexpr float kTwoPi = 6.2831855f;

  float timeElapsed = 0.0f;  // radians of the sway
  float Speed = 0.2f;
  float MoveWidth = 3.0f;  // degrees

  void Update() override;
};

}  // namespace game
