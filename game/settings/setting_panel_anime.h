#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/widgets/real_time_step.h"

namespace game {

// On the settings panel: slides it in from `_StartPositionY` to its resting place each
// time the panel group opens, on the real-time step, and makes the close button usable
// only once the slide has ended. The +5 in the step makes the panel cross 0 after a few
// frames instead of only approaching it: from 720 the slide takes 10 frames at 60 a
// second.
class SettingPanelAnime : public engine::Component {
 public:
  engine::Ref<engine::ui::Selectable> _CloseButton;
  int _StartPositionY = 720;
  engine::Ref<engine::ui::RectTransform> panelRect;
  RealTimeStep realTime;
  float positionY = 0.0f;
  float Speed = 25.0f;
  bool isMoving = false;
  bool isStarted = false;

  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  void PlaceAt(float inputY);
};

}  // namespace game
