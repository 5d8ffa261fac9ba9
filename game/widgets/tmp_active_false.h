#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// Hides a label's object when the scene starts, so it can stay visible while the scene is
// laid out and still open hidden.
class TMPActiveFalse : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _TMPText;

  void Start() override;
};

}  // namespace game
