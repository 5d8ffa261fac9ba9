#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace engine {
class GameObject;
}

namespace game {

class ColorCircleControllerNoInst;
class MainManager;

// Keys for what a tap does on the scene's buttons, for players at a keyboard:
//   Escape (a controller's B) closes the credits or the settings panel when open, else
//              closes an open
//              colour ring, else opens the settings panel, else goes back to `backScene`
//   R          retry             Space, F  the speed toggle
//   N          the skip-ahead button when it is up, the next stage once a result waits
//              for its tap, else the next-stage button
// A key works only when the button it stands for could be tapped now: shown and usable.
// While the settings panel is open only Escape reaches the scene.
class KeyboardShortcuts : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _SettingPanel;
  engine::Ref<engine::ui::Button> _OpenButton;
  engine::Ref<engine::ui::Button> _CloseButton;
  engine::Ref<engine::GameObject> _CreditPanel;
  engine::Ref<engine::ui::Button> _CreditCloseButton;
  engine::Ref<engine::ui::Button> _RetryButton;
  engine::Ref<engine::ui::Button> _SpeedButton;
  engine::Ref<engine::ui::Button> _NextButton;
  engine::Ref<engine::ui::Button> _PoorNextButton;
  engine::Ref<ColorCircleControllerNoInst> _ColorCircleController;
  engine::Ref<MainManager> _MainManager;
  std::string backScene;  // where Escape goes in a scene without a settings panel

  void Update() override;

  // Clicks the button as a tap would, when it could be tapped now. False otherwise.
  static bool Press(const engine::Ref<engine::ui::Button>& inputButton);
};

}  // namespace game
