#pragma once
#include "engine/core/component.h"

namespace game {

// What a walker calls once when it leaves through the exit. The goal on the scene object
// "Goal" implements it; a scene without one simply does not count.
class ExitCounter : public engine::Component {
 public:
  virtual void DecreasePeople() = 0;
};

}  // namespace game
