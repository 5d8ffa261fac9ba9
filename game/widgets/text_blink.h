#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/label.h"
#include "game/widgets/real_time_step.h"

namespace game {

// A label that blinks for as long as it lives, on real time: fades in over 0.5 s, holds
// for 1 s, fades out over 1 s, and again. The prompts to tap use it.
class TextBlink : public engine::Component {
 public:
  enum AlphaState { FADING_IN = 0, HOLDING = 1, FADING_OUT = 2 };

  engine::Ref<engine::ui::Label> _Label;  // its own label, taken when it starts
  RealTimeStep realTime;
  float alpha = 0.0f;
  float alphaAdder = 2.0f;
  float timeElapsed = 0.0f;
  float timeOut = 1.0f;
  int alphaState = FADING_IN;

  void Start() override;
  void Update() override;
};

}  // namespace game
