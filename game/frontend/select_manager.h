#pragma once
#include "engine/core/component.h"

namespace game {

// The stage-select scene's music: music 1, looping, from the start.
class SelectManager : public engine::Component {
 public:
  static constexpr int kSelectMusic = 1;
  void Start() override;
};

}  // namespace game
