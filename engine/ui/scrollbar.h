#pragma once
#include "engine/core/ref.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

// A scroll bar: a handle that slides along the bar's rectangle. value (0..1) is where it
// stands, size (0..1) how much of the bar it covers. The handle is a child element (its
// Image can be recoloured freely); the bar lays it out. Dragging the handle moves the value.
class Scrollbar : public Selectable, public DragHandler {
 public:
  enum class Direction { LEFT_TO_RIGHT, RIGHT_TO_LEFT, BOTTOM_TO_TOP, TOP_TO_BOTTOM };

  Ref<RectTransform> _HandleRect;
  Direction direction = Direction::LEFT_TO_RIGHT;
  UiEvent<float> onValueChanged;

  Scrollbar() { colorTint = false; }

  float Value() const { return value_; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float Size() const { return size_; }
  void SetSize(float size);

  // Places the handle for the current value and size.
  void UpdateHandle();

  void Start() override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

 private:
  void Set(float value, bool notify);
  int Axis() const;
  bool Reversed() const;
  float PointerAlongBar(glm::vec2 screen) const;  // 0..1 along the free travel

  float value_ = 0.0f;
  float size_ = 0.2f;
  float grabOffset_ = 0.0f;
};

}  // namespace engine::ui
