/*
 * Derives the mapping between pixels and canvas units from the current screen size and an optional
 * scaler, storing neither, and adds the canvas to UiSystem on enable and removes it on disable.
 */
#include "engine/ui/canvas.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

glm::vec2 Canvas::ScreenSize() const {
  return UiSystem::ScreenSize(GetWorld());
}

float Canvas::ScaleFactor() const {
  const auto* scaler = Object().GetComponentOfKind<CanvasScaler>(kCanvasScalerKind);
  if (!scaler || !scaler->Enabled()) return 1.0f;
  return scaler->ScaleFactorFor(ScreenSize());
}

glm::vec2 Canvas::Size() const {
  return ScreenSize() / ScaleFactor();
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 screenPoint) const {
  return (screenPoint - ScreenSize() * 0.5f) / ScaleFactor();
}

glm::mat3 Canvas::CanvasToScreen() const {
  const float s = ScaleFactor();
  const glm::vec2 centre = ScreenSize() * 0.5f;
  // Columns, as glm stores them: x scale, y scale, translation. With s = 2 on a 1280 x 720 screen,
  // canvas (10, 0) lands on pixel (660, 360).
  return glm::mat3(glm::vec3(s, 0.0f, 0.0f), glm::vec3(0.0f, s, 0.0f), glm::vec3(centre, 1.0f));
}

void Canvas::OnEnable() {
  if (auto* ui = GetWorld().TryGet<UiSystem>()) ui->AddCanvas(*this);
}

void Canvas::OnDisable() {
  if (auto* ui = GetWorld().TryGet<UiSystem>()) ui->RemoveCanvas(*this);
}

}  // namespace engine::ui
