#pragma once
#include "engine/core/component.h"

namespace game {

// A button back to the title; the music plays on.
class ButtonBackToTitle : public engine::Component {
 public:
  static constexpr int kButtonSound = 5;
  void OnClick();
};

}  // namespace game
