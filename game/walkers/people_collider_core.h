#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class People;

// On a collider inside the walker's body: ground that keeps touching it means the walker
// is stuck inside ground (a block that reappeared around it). The entrance and the exit
// never bury.
class PeopleColliderCore : public engine::Component {
 public:
  engine::Ref<People> _People;
  void OnCollisionStay(engine::GameObject& inputOther) override;
};

}  // namespace game
