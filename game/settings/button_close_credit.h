#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

// On the credits panel, which covers the settings panel: a tap anywhere on it closes it
// again, with button sound 1.
class ButtonCloseCredit : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _CreditPanel;

  // Bound to the button's click event.
  void OnClick();
};

}  // namespace game
