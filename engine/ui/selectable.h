#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_kinds.h"

namespace engine::ui {

// The base of the controls a press goes to: buttons, toggles, scroll bars. A control
// takes the pointer only while it is interactable, enabled and on an active object; a
// disabled control (and what is drawn as part of it) does not count as "a control under
// the pointer" either.
class Selectable : public Component {
 public:
  bool interactable = true;
  Ref<Graphic> _TargetGraphic;  // tinted by state; the graphic on this object if none

  bool colorTint = true;
  glm::vec4 normalColor{1.0f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  ComponentKinds Kinds() const override { return kSelectableKind; }

  bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
  bool IsPressed() const { return pressed_; }

  // Called by the canvas input, in this order for one press: down, then up (wherever the
  // pointer is released), then click when it is released over the same control.
  virtual void OnPointerDown(const PointerEvent& event);
  virtual void OnPointerUp(const PointerEvent& event);
  virtual void OnPointerClick(const PointerEvent& /*event*/) {}

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 protected:
  void ApplyTint();
  // True once per press that went down and came up on this control while it was
  // interactable throughout; a click handler asks it before acting.
  bool TakeClick();

 private:
  bool pressed_ = false;
  bool clickArmed_ = false;
};

}  // namespace engine::ui
