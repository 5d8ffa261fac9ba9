#pragma once
#include "engine/core/component.h"

namespace game {

// The slide of the skip-ahead group: from below the canvas's bottom edge up to its
// resting place, fast at first and ever slower, on game time. It restarts from below
// whenever its object is shown again.
class PoorNextSlide : public engine::Component {
 public:
  static constexpr float kPositionX = -456.0f;

  float _StartPositionY = 0.0f;
  float positionY = 0.0f;
  float targetPositionY = 0.0f;
  float Speed = 2.0f;
  bool isMoving = false;
  bool isStarted = false;

  void Start() override;
  void Update() override;
  void OnEnable() override;

 protected:
  // Called once when the slide reaches its resting place.
  virtual void OnArrived() {}

 private:
  void PlaceAt(float inputPositionY);
};

// An inert look-alike of the skip-ahead group (the tutorial shows one): the same slide,
// with no button.
class FakePoorNext final : public PoorNextSlide {};

}  // namespace game
