/*
 * Tests the screen's shape at start and each frame, and switches the cover only when its state
 * differs.
 */
#include "game/widgets/portrait_notice.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "game/widgets/screen_fit.h"

namespace game {

void PortraitNotice::Apply() {
  const bool portrait = IsPortraitScreen(GetWorld());
  engine::GameObject* content = _Content.Get();
  if (!content) return;
  // isShown still holds the last answer here, so the backdrop is sized once per turn, before the
  // cover is activated.
  if (portrait && !isShown) {
    if (engine::ui::RectTransform* backdrop = _Backdrop.Get())
      if (const engine::ui::Canvas* canvas = engine::ui::CanvasOf(backdrop->Object()))
        backdrop->SetSize(canvas->Size());
  }
  isShown = portrait;
  if (content->ActiveSelf() != portrait) content->SetActive(portrait);
}

}  // namespace game
