#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

// On the settings panel: opens the credits panel over it, with button sound 0.
class ButtonCredit : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _CreditPanel;

  // Bound to the button's click event.
  void OnClick();
};

}  // namespace game
