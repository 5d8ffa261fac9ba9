#pragma once
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/stageplay/fake_poor_next.h"

namespace game {

// The skip-ahead group: slides in from below and only then lets its button take a press,
// so a tap cannot land on a button that is still moving.
class PoorNextButtonGroup final : public PoorNextSlide {
 public:
  // Disabled in the scene until the slide ends.
  engine::Ref<engine::ui::Button> _PoorNextButton;

 protected:
  void OnArrived() override;
};

}  // namespace game
