#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class Scrollbar;

// A scroll view: the content (a child element larger than the view) is dragged within
// the view and keeps moving after release, slowing down, never leaving the view uncovered
// (clamped). Normalised positions run 0..1: horizontally 0 shows the content's left edge,
// vertically 0 its bottom. onValueChanged carries both after every frame in which the
// content moved, whether by drag, inertia or code.
class ScrollRect : public Component, public DragHandler {
 public:
  Ref<RectTransform> _Content;
  Ref<RectTransform> _Viewport;  // none: this element's own rectangle
  Ref<Scrollbar> _HorizontalScrollbar;
  Ref<Scrollbar> _VerticalScrollbar;

  bool horizontal = true;
  bool vertical = false;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  UiEvent<glm::vec2> onValueChanged;

  float HorizontalNormalizedPosition() const { return NormalizedPosition(0); }
  float VerticalNormalizedPosition() const { return NormalizedPosition(1); }
  glm::vec2 NormalizedPositions() const { return {NormalizedPosition(0), NormalizedPosition(1)}; }
  // Values beyond 0..1 are clamped; a content no larger than the view does not move.
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

  glm::vec2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = glm::vec2(0.0f); }
  bool IsDragging() const { return dragging_; }

  // The content's and the view's rectangles, in the view's own units.
  Rect ContentBounds() const;
  Rect ViewBounds() const;

  void Start() override;
  void Update() override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

 private:
  const GameObject* ViewObject() const;
  float NormalizedPosition(int axis) const;
  void SetNormalizedPosition(float value, int axis);
  // How far the content must move (view units) to cover the view, had it moved by delta.
  glm::vec2 ClampOffset(glm::vec2 delta) const;
  // Moves the content by a distance in view units.
  void MoveContent(glm::vec2 delta);
  glm::vec2 ContentPositionInView() const;
  void UpdateScrollbars();
  void BindScrollbars();

  bool dragging_ = false;
  glm::vec2 velocity_{0.0f};
  glm::vec2 dragStartPointer_{0.0f};  // view units
  glm::vec2 dragStartContent_{0.0f};  // content position, view units
  glm::vec2 previousContent_{0.0f};
  Rect previousContentBounds_;
  Rect previousViewBounds_;
  bool hasPrevious_ = false;
  bool scrollbarsBound_ = false;
  bool settingFromScrollbar_ = false;
};

}  // namespace engine::ui
