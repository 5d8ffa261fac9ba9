#pragma once
#include "engine/core/component.h"

namespace game {

// Opens the list scrolled to where the entry button left it: the horizontal normalised
// position `selectHorizontalNormalizedPosition`, on the scroll view of its own object.
class ScrollViewSetPosition : public engine::Component {
 public:
  void Start() override;
};

}  // namespace game
