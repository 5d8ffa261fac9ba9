#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "game/widgets/real_time_step.h"

namespace game {

// The dark backdrop behind a panel: fades black in from alpha 0 to 0.5 at `AlphaSpeed`
// per real second, before its first frame and again every time it is enabled after that.
class ImageAlpha : public engine::Component {
 public:
  static constexpr float kTargetAlpha = 0.5f;

  engine::Ref<engine::ui::Image> _DarkImage;
  RealTimeStep realTime;
  float Alpha = 0.0f;
  float AlphaSpeed = 4.0f;
  bool isFadingIn = false;
  bool isStarted = false;

  void Start() override;
  void OnEnable() override;
  void Update() override;
};

}  // namespace game
