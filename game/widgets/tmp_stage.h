#pragma once
#include "engine/core/component.h"

namespace game {

// Shows the current stage's number in the label of its own object.
class TMPStage : public engine::Component {
 public:
  void Start() override;
};

}  // namespace game
