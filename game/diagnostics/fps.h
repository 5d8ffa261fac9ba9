#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/label.h"

namespace game {

// Shows the measured frame rate ("59.98fps"), refreshed every half second of real time,
// so it goes on counting while the game is paused. The first figure averages over the
// whole time since start-up.
class FPS : public engine::Component {
 public:
  static constexpr float kRefreshSeconds = 0.5f;

  engine::Ref<engine::ui::Label> _Label;
  int frameCount = 0;
  float prevTime = 0.0f;

  void Start() override;
  void Update() override;
};

}  // namespace game
