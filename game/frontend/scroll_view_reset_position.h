#pragma once
#include "engine/core/component.h"

namespace game {

// Each time its object is enabled, scrolls the scroll view of its own object to the top.
class ScrollViewResetPosition : public engine::Component {
 public:
  void OnEnable() override;
};

}  // namespace game
