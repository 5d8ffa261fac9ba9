/*
 * Keeps the on/off state of toggles and the radio rule of the groups they join. Clicks, SetIsOn
 * and SetIsOnWithoutNotify lead to Set, which stores the state, lets the group switch the others
 * off, updates the checkmark and then raises the event. The group clears the others through their
 * own setters, so those calls run nested inside the first.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/ui/toggle_group.h"

namespace engine::ui {

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
  group_ = group;
  if (group) {
    group->Register(*this);
    // A toggle that joins while on wins: the ones already on in the group go off, with their
    // events.
    if (isOn_) group->NotifyToggleOn(*this, true);
  }
}

void Toggle::Set(bool value, bool notify) {
  if (isOn_ == value) return;
  isOn_ = value;
  // Switch the others off before this one reports itself on.
  if (ToggleGroup* group = group_.Get(); group && value) group->NotifyToggleOn(*this, notify);
  ShowGraphic();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (!TakeClick()) return;
  ToggleGroup* group = group_.Get();
  // The one option of a radio group that is on stays on when clicked again.
  if (isOn_ && group && !group->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

// Also at start: the checkmark may have been assigned after the toggle woke.
void Toggle::Start() {
  ShowGraphic();
}

void Toggle::OnEnable() {
  ShowGraphic();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* group = group_.Get()) group->Unregister(*this);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = _Graphic.Get()) g->crossFadeAlpha = isOn_ ? 1.0f : 0.0f;
}

bool ToggleGroup::AnyTogglesOn() const {
  return ActiveToggle() != nullptr;
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& t : toggles_)
    if (Toggle* toggle = t.Get()) out.push_back(toggle);
  return out;
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* t : Toggles())
    if (t->IsOn()) return t;
  return nullptr;
}

void ToggleGroup::Register(Toggle& toggle) {
  Ref<Toggle> ref(&toggle);
  if (std::find(toggles_.begin(), toggles_.end(), ref) == toggles_.end()) toggles_.push_back(ref);
}

void ToggleGroup::Unregister(Toggle& toggle) {
  Ref<Toggle> ref(&toggle);
  toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), ref), toggles_.end());
}

// Ends after one level: the setters called here pass false, and Set only comes back to the group
// for true. Toggles() is a copy, so listeners may change the membership meanwhile.
void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
  for (Toggle* other : Toggles()) {
    if (other == &toggle || !other->IsOn()) continue;
    if (notify)
      other->SetIsOn(false);
    else
      other->SetIsOnWithoutNotify(false);
  }
}

}  // namespace engine::ui
