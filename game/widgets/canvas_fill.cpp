/*
 * Polls the canvas size and resizes the element's RectTransform only when it differs from the
 * recorded one.
 */
#include "game/widgets/canvas_fill.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace game {

void CanvasFill::Update() {
  if (engine::ui::CanvasSizeAt(Object()) != filledFor_) Fill();
}

void CanvasFill::Fill() {
  filledFor_ = engine::ui::CanvasSizeAt(Object());
  auto* rect = Object().GetComponent<engine::ui::RectTransform>();
  // The size is already recorded, so Update won't retry until it changes.
  if (!rect || filledFor_.x <= 0.0f || filledFor_.y <= 0.0f) return;
  rect->SetSize(filledFor_);
}

}  // namespace game
