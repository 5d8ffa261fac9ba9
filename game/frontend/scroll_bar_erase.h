#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "game/widgets/real_time_step.h"

namespace game {

// Shows the list's scroll-bar handle only while the list moves: hidden at first, fully
// shown by a scroll event, fading out 0.15 s after the first event of a scroll over
// `fadeTime`, on real time. A scroll event while it fades shows it fully again.
class ScrollBarErase : public engine::Component {
 public:
  static constexpr float kShowTime = 0.15f;
  static constexpr glm::vec3 kHandleGrey{229.0f / 255.0f, 229.0f / 255.0f, 229.0f / 255.0f};

  engine::Ref<engine::ui::Image> _HandleImage;
  bool isScrollBarEnabled = false;
  bool isScrollBarFading = false;
  RealTimeStep realTime;
  float timeElapsed = 0.0f;
  float fadeTime = 0.5f;

  void Start() override;
  void Update() override;
  // Bound to the scroll view's value-changed event.
  void EnableScrollBar();
  void FadeScrollBar();

 private:
  void SetAlpha(float inputAlpha);
};

}  // namespace game
