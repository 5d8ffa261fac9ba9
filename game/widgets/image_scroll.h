#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "game/widgets/real_time_step.h"

namespace game {

// Background strips that scroll left without end, on real time: each rectangle of
// `_ScrollImages` moves left at `Speed` canvas units per second, and one that has gone
// `kWrapWidth` to the left comes back in on the right, so two strips of that width side
// by side make a seamless band.
class ImageScroll : public engine::Component {
 public:
  static constexpr float kWrapWidth = 2320.0f;

  std::vector<engine::Ref<engine::ui::RectTransform>> _ScrollImages;
  RealTimeStep realTime;
  float Speed = 100.0f;

  void Update() override;
};

}  // namespace game
