/*
 * Converts between a scroll value in 0..1 and the place of a handle inside its parent's rectangle.
 * Changes of value or size end in a layout step that positions the handle; a drag runs the same
 * arithmetic backwards, from pointer position to value, and then lays the handle out again. The
 * offset recorded when a drag begins is used by the drag events that follow it.
 */
#include "engine/ui/scrollbar.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine::ui {

int Scrollbar::Axis() const {
  return direction == Direction::LEFT_TO_RIGHT || direction == Direction::RIGHT_TO_LEFT ? 0 : 1;
}

bool Scrollbar::Reversed() const {
  return direction == Direction::RIGHT_TO_LEFT || direction == Direction::TOP_TO_BOTTOM;
}

void Scrollbar::Set(float value, bool notify) {
  value = std::clamp(value, 0.0f, 1.0f);
  // An unchanged value ends here, after clamping, so dragging on past either end sends no repeated
  // events.
  if (value == value_) return;
  value_ = value;
  UpdateHandle();
  if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float size) {
  size_ = std::clamp(size, 0.0f, 1.0f);
  UpdateHandle();
}

void Scrollbar::Start() {
  UpdateHandle();
}

void Scrollbar::UpdateHandle() {
  RectTransform* handle = _HandleRect.Get();
  if (!handle) return;
  // The handle moves within its parent's rectangle (the bar itself, or a sliding area).
  const GameObject* parent = handle->Object().Parent();
  const RectTransform* area = parent ? parent->GetComponent<RectTransform>() : nullptr;
  if (!area) return;
  const int axis = Axis();
  const float length = area->size[axis];
  const float handleLength = length * size_;
  const float along = Reversed() ? 1.0f - value_ : value_;
  // Lower edge of the handle from the lower edge of the area.
  const float lower = along * (length - handleLength);
  glm::vec2 newSize = area->size;
  newSize[axis] = handleLength;
  handle->size = newSize;
  // Local positions are measured from the area's centre.
  glm::vec2 position = handle->AnchoredPosition();
  // With length 200, size 0.2, value 0.5 and pivot 0.5 the handle is 40 long, lower is 80, and the
  // position is -100 + 80 + 20 = 0, the centre.
  position[axis] = -length * 0.5f + lower + handle->pivot[axis] * handleLength;
  position[1 - axis] = (handle->pivot[1 - axis] - 0.5f) * area->size[1 - axis];
  handle->SetAnchoredPosition(position);
}

float Scrollbar::PointerAlongBar(glm::vec2 screen) const {
  const RectTransform* handle = _HandleRect.Get();
  const GameObject* parent = handle ? handle->Object().Parent() : nullptr;
  const RectTransform* area = parent ? parent->GetComponent<RectTransform>() : nullptr;
  if (!area) return value_;
  const int axis = Axis();
  const glm::vec2 local = ScreenToElement(*parent, screen) - area->LocalRect().min;
  const float travel = area->size[axis] * (1.0f - size_);
  // A handle that fills the area has nowhere to go: the value stays, and the division below is
  // kept from a zero divisor.
  if (travel <= 0.0f) return value_;
  float t = (local[axis] - grabOffset_ - area->size[axis] * size_ * 0.5f) / travel;
  t = std::clamp(t, 0.0f, 1.0f);
  return Reversed() ? 1.0f - t : t;
}

void Scrollbar::OnBeginDrag(const PointerEvent& event) {
  grabOffset_ = 0.0f;
  const RectTransform* handle = _HandleRect.Get();
  if (!IsInteractable() || !handle) return;
  // Keep the point of the handle that was grabbed under the pointer.
  const glm::vec2 inHandle = ScreenToElement(handle->Object(), event.pressPosition);
  const Rect r = handle->LocalRect();
  // A press outside the handle leaves the offset at zero, so the first drag centres the handle on
  // the pointer.
  if (r.Contains(inHandle)) grabOffset_ = inHandle[Axis()] - r.Center()[Axis()];
}

void Scrollbar::OnDrag(const PointerEvent& event) {
  if (!IsInteractable()) return;
  SetValue(PointerAlongBar(event.position));
}

void Scrollbar::OnEndDrag(const PointerEvent&) {}

}  // namespace engine::ui
