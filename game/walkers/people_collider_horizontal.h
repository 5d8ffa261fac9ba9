#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class People;

// On a collider at the walker's front: a contact that begins is a wall ahead; entering the
// trigger tagged "Exit" is the exit. The entrance and the exit are never walls.
class PeopleColliderHorizontal : public engine::Component {
 public:
  engine::Ref<People> _People;
  void OnCollisionEnter(engine::GameObject& inputOther) override;
  void OnTriggerEnter(engine::GameObject& inputOther) override;
};

}  // namespace game
