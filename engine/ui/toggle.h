#pragma once
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

// A two-state control. onValueChanged is raised on every change of the state, on and
// off, whether it came from a click or from code (SetIsOn); SetIsOnWithoutNotify changes
// it silently. In a group, switching one toggle on switches the others off first, so
// their off events come before its on event.
class Toggle : public Selectable {
 public:
  Ref<Graphic> _Graphic;  // shown while on (the checkmark)
  UiEvent<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }

  ToggleGroup* Group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(const PointerEvent& event) override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Set(bool value, bool notify);
  void ShowGraphic();

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace engine::ui
