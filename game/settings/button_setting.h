#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

// What the two open buttons share: a click plays button sound 0 and opens the settings
// panel group (the panel slides in, the backdrop fades in and, where the group carries
// the pause, the game stands still).
class SettingPanelOpener : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _SettingPanel;

  // Bound to the button's click event.
  void OnClick();
};

// The open button of the title and the stage select.
class ButtonSetting : public SettingPanelOpener {};

// The open button of the stages.
class ButtonMenu : public SettingPanelOpener {};

}  // namespace game
