/*
 * Passes pointer calls to Selectable and raises the button's events from the state it keeps.
 */
#include "engine/ui/button.h"

namespace engine::ui {

void Button::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  if (IsInteractable()) onPointerDown.Invoke();
}

void Button::OnPointerUp(const PointerEvent& event) {
  // Read before the base call, which may clear the pressed state.
  const bool wasPressed = IsPressed();
  Selectable::OnPointerUp(event);
  if (wasPressed && IsInteractable()) onPointerUp.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) {
  if (TakeClick()) onClick.Invoke();
}

}  // namespace engine::ui
