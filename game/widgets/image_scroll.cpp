/*
 * Moves every strip left by one shared real-time step each frame and wraps those that have gone a
 * full width.
 */
#include "game/widgets/image_scroll.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace game {

void ImageScroll::Update() {
  const float step = realTime.Calc(GetTime());
  for (const auto& ref : _ScrollImages) {
    engine::ui::RectTransform* rect = ref.Get();
    if (!rect) continue;
    engine::Transform& t = rect->GetTransform();
    const glm::vec3 p = t.LocalPosition();
    float x = p.x - Speed * step;
    // Adding two widths, not setting a fixed place, keeps the overshoot: -2325 becomes 2315.
    if (x <= -kWrapWidth) x = x + kWrapWidth + kWrapWidth;
    t.SetLocalPosition({x, p.y, p.z});
  }
}

}  // namespace game
