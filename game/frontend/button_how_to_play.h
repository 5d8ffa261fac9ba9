#pragma once
#include "engine/core/component.h"

namespace game {

// The title's way into the how-to-play scene, a short read in place of the tutorial:
// offered while the current stage is the tutorial, so that the tap that ends the reading
// (which opens the stage after the current one) leads on to stage 1. Once the player is
// past the tutorial the button stays hidden.
class ButtonHowToPlay : public engine::Component {
 public:
  static constexpr int kButtonSound = 0;

  void Start() override;
  void OnClick();
};

}  // namespace game
