#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/label.h"
#include "game/widgets/real_time_step.h"

namespace game {

// A label that shows for 1 s of real time, fades out over 0.5 s and then deactivates its
// own object. Once faded it stays gone: activated again, it deactivates itself in its
// next frame.
class TMPFade : public engine::Component {
 public:
  enum AlphaState { HOLDING = 0, FADING_OUT = 1 };

  engine::Ref<engine::ui::Label> _Label;  // its own label, taken when it starts
  RealTimeStep realTime;
  float timeElapsed = 0.0f;
  float timeOut = 1.0f;
  float alpha = 1.0f;
  int alphaState = HOLDING;

  void Start() override;
  void Update() override;
};

}  // namespace game
