#pragma once
#include "engine/core/component.h"

namespace game {

// Shows the stars won over all stages, of all there are to win ("37 / 240"), in the label
// of its own object.
class TextStarTotal : public engine::Component {
 public:
  void Start() override;
  // The stars won so far, each stage's best clamped to 0..3.
  static int StarsWon();
};

}  // namespace game
