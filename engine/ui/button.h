#pragma once
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

// A push button. onPointerDown and onPointerUp follow the press (up comes wherever the
// pointer is released); onClick comes on a release over the same button, unless the
// press turned into a drag. A button that is not interactable ignores all of it.
class Button : public Selectable {
 public:
  UiEvent<> onClick;
  UiEvent<> onPointerDown;
  UiEvent<> onPointerUp;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace engine::ui
