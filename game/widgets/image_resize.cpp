/*
 * Sizes its own rectangle from FullCanvasSize in Start alone, so it does not follow a later change
 * of the screen.
 */
#include "game/widgets/image_resize.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/widgets/screen_fit.h"

namespace game {

void ImageResize::Start() {
  if (auto* rect = Object().GetComponent<engine::ui::RectTransform>())
    rect->SetSize(FullCanvasSize(GetWorld()));
}

}  // namespace game
