#pragma once
#include "engine/core/component.h"

namespace game {

// A button that loads the scene it stands in again, afresh.
class ButtonRetrySimple : public engine::Component {
 public:
  static constexpr int kButtonSound = 4;
  void OnClick();
};

}  // namespace game
