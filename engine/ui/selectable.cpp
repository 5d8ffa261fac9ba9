/*
 * Follows a press from down to release, showing it as a tint on the target graphic and keeping it
 * as a click that can be taken once. The tint is applied again on each update, so a change of
 * interactable or of the colours shows without a setter.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"

namespace engine::ui {

void Selectable::Awake() {
  if (!_TargetGraphic) _TargetGraphic = Object().GetComponent<Graphic>();
}

void Selectable::OnPointerDown(const PointerEvent&) {
  pressed_ = IsInteractable();
  clickArmed_ = false;
  ApplyTint();
}

void Selectable::OnPointerUp(const PointerEvent&) {
  // Reads pressed_ before it is cleared; a release without an accepted press arms nothing.
  clickArmed_ = pressed_ && IsInteractable();
  pressed_ = false;
  ApplyTint();
}

bool Selectable::TakeClick() {
  const bool click = clickArmed_ && IsInteractable();
  clickArmed_ = false;
  return click;
}

void Selectable::Update() {
  ApplyTint();
}

void Selectable::OnDisable() {
  // A disabled control looks as it normally does; only a non-interactable one is dimmed.
  pressed_ = false;
  clickArmed_ = false;
  if (Graphic* g = _TargetGraphic.Get(); g && colorTint) g->stateTint = normalColor;
}

void Selectable::ApplyTint() {
  Graphic* g = _TargetGraphic.Get();
  if (!g || !colorTint) return;
  if (!interactable)
    g->stateTint = disabledColor;
  else if (pressed_)
    g->stateTint = pressedColor;
  else
    g->stateTint = normalColor;
}

}  // namespace engine::ui
