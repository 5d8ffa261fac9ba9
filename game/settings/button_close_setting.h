#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/widgets/real_time_step.h"

namespace engine {
class GameObject;
}

namespace game {

// On the settings panel's close button: a click plays button sound 1, fades the backdrop
// out (0.125 s) and moves the panel upward, faster and faster, until it is out of sight;
// then the whole panel group is deactivated, which ends the pause of a stage. The button
// stays unusable from the click until the next slide-in has ended, so the panel cannot be
// closed twice nor while it is still coming in.
class ButtonCloseSetting : public engine::Component {
 public:
  static constexpr float kClosedY = 680.0f;

  engine::Ref<engine::GameObject> _SettingPanelGroup;
  engine::Ref<engine::ui::RectTransform> _SettingPanelRect;
  engine::Ref<engine::ui::Image> _DarkImage;
  engine::Ref<engine::ui::Selectable> _CloseButton;
  RealTimeStep realTime;
  float positionY = 0.0f;
  float Alpha = 0.5f;
  float Speed = 65.0f;
  float AlphaSpeed = 4.0f;
  bool isMoving = false;
  bool isFadingOut = false;
  bool isClicked = false;

  void Start() override;
  void Update() override;
  // Bound to the close button's click event.
  void OnClick();
};

}  // namespace game
