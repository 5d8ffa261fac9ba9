/*
 * Moves a content element within a view by drag, inertia, scrollbar or code, and reports the
 * change. The movement here goes through MoveContent; drag and inertia first add the correction
 * from ClampOffset, so that the content keeps covering the view. Update then compares position and
 * bounds with those of the previous frame and, on a difference, refreshes the scrollbars and
 * raises onValueChanged. Start binds the scrollbars and records the first values to compare with.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/scrollbar.h"

namespace engine::ui {
namespace {

constexpr float kEpsilon = 0.001f;

bool Same(const Rect& a, const Rect& b) {
  return glm::all(glm::lessThan(glm::abs(a.min - b.min), glm::vec2(kEpsilon))) &&
         glm::all(glm::lessThan(glm::abs(a.max - b.max), glm::vec2(kEpsilon)));
}

}  // namespace

const GameObject* ScrollRect::ViewObject() const {
  if (const RectTransform* v = _Viewport.Get()) return &v->Object();
  return &Object();
}

Rect ScrollRect::ViewBounds() const {
  return LocalRectOf(*ViewObject());
}

Rect ScrollRect::ContentBounds() const {
  const RectTransform* content = _Content.Get();
  if (!content) return ViewBounds();
  // Goes through canvas units, so the content need not be a direct child of the view.
  const glm::mat3 toView =
      glm::inverse(ElementToCanvas(*ViewObject())) * ElementToCanvas(content->Object());
  Rect bounds = TransformedBounds(toView, content->LocalRect());
  // A content smaller than the view is treated as view-sized about its pivot, so it
  // rests where its pivot puts it rather than anywhere inside the view.
  const Rect view = ViewBounds();
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = view.Size()[axis] - bounds.Size()[axis];
    if (excess > 0.0f) {
      // View 400 wide, content 300, pivot x 0: the excess of 100 all goes to the right, so
      // clamping lines up the left edges.
      bounds.min[axis] -= excess * content->pivot[axis];
      bounds.max[axis] += excess * (1.0f - content->pivot[axis]);
    }
  }
  return bounds;
}

glm::vec2 ScrollRect::ContentPositionInView() const {
  const RectTransform* content = _Content.Get();
  if (!content) return glm::vec2(0.0f);
  const glm::mat3 toView =
      glm::inverse(ElementToCanvas(*ViewObject())) * ElementToCanvas(content->Object());
  return glm::vec2(toView * glm::vec3(0.0f, 0.0f, 1.0f));
}

void ScrollRect::MoveContent(glm::vec2 delta) {
  RectTransform* content = _Content.Get();
  if (!content || (delta.x == 0.0f && delta.y == 0.0f)) return;
  // From view units to the units of the content's local position.
  const glm::mat3 frameToView =
      glm::inverse(ElementToCanvas(*ViewObject())) * ParentFrameToCanvas(content->Object());
  // The mat2 drops the translation, because delta is a distance and not a point.
  const glm::vec2 local = glm::inverse(glm::mat2(frameToView)) * delta;
  content->SetAnchoredPosition(content->AnchoredPosition() + local);
}

glm::vec2 ScrollRect::ClampOffset(glm::vec2 delta) const {
  glm::vec2 offset(0.0f);
  const Rect view = ViewBounds();
  const Rect content = ContentBounds();
  const bool axes[2] = {horizontal, vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (!axes[axis]) continue;
    // View 0..100, content -50..150, delta 70: the left edge would land at 20, so minOffset is -20
    // and the net move is 50. ContentBounds is at least view-sized, so gaps cannot open on both
    // sides at once.
    const float minOffset = view.min[axis] - (content.min[axis] + delta[axis]);
    const float maxOffset = view.max[axis] - (content.max[axis] + delta[axis]);
    if (minOffset < -kEpsilon)
      offset[axis] = minOffset;
    else if (maxOffset > kEpsilon)
      offset[axis] = maxOffset;
  }
  return offset;
}

float ScrollRect::NormalizedPosition(int axis) const {
  const Rect view = ViewBounds();
  const Rect content = ContentBounds();
  const float hidden = content.Size()[axis] - view.Size()[axis];
  // With nothing hidden there is no range to divide by, so the answer is one end or the other.
  if (hidden <= kEpsilon) return view.min[axis] > content.min[axis] + kEpsilon ? 1.0f : 0.0f;
  return (view.min[axis] - content.min[axis]) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  if (!_Content) return;
  value = std::clamp(value, 0.0f, 1.0f);
  const Rect view = ViewBounds();
  const Rect content = ContentBounds();
  const float hidden = content.Size()[axis] - view.Size()[axis];
  if (hidden <= kEpsilon) return;
  glm::vec2 delta(0.0f);
  // The inverse of NormalizedPosition: finds where the content's low edge must lie for this value,
  // then the distance to it.
  delta[axis] = (view.min[axis] - value * hidden) - content.min[axis];
  // Setting the position it already has leaves the velocity alone, so inertia goes on.
  if (std::abs(delta[axis]) < 1e-4f) return;
  MoveContent(delta);
  velocity_[axis] = 0.0f;
}

void ScrollRect::Start() {
  BindScrollbars();
  UpdateScrollbars();
  previousContent_ = ContentPositionInView();
  previousContentBounds_ = ContentBounds();
  previousViewBounds_ = ViewBounds();
  hasPrevious_ = true;
}

void ScrollRect::BindScrollbars() {
  if (scrollbarsBound_) return;
  scrollbarsBound_ = true;
  // The listeners hold a Ref and test it on each call, since the scroll view may be gone when a
  // bar reports a value.
  Ref<ScrollRect> self(this);
  auto follow = [self](int axis) {
    return [self, axis](float value) {
      ScrollRect* s = self.Get();
      // Ignores a bar's report that arrives while another is still being applied.
      if (!s || s->settingFromScrollbar_) return;
      s->settingFromScrollbar_ = true;
      s->SetNormalizedPosition(value, axis);
      s->settingFromScrollbar_ = false;
    };
  };
  if (Scrollbar* h = _HorizontalScrollbar.Get()) h->onValueChanged.AddListener(follow(0));
  if (Scrollbar* v = _VerticalScrollbar.Get()) v->onValueChanged.AddListener(follow(1));
}

void ScrollRect::UpdateScrollbars() {
  const Rect view = ViewBounds();
  const Rect content = ContentBounds();
  Scrollbar* bars[2] = {_HorizontalScrollbar.Get(), _VerticalScrollbar.Get()};
  for (int axis = 0; axis < 2; ++axis) {
    Scrollbar* bar = bars[axis];
    if (!bar) continue;
    const float contentSize = content.Size()[axis];
    // The visible share: a view of 100 on a content of 400 gives 0.25.
    bar->SetSize(contentSize > 0.0f ? std::min(1.0f, view.Size()[axis] / contentSize) : 1.0f);
    // Notifying would come back through the bound listener and set the position just read.
    bar->SetValueWithoutNotify(NormalizedPosition(axis));
  }
}

void ScrollRect::Update() {
  if (!_Content) return;
  const float dt = GetTime().unscaledDeltaTime;
  const bool axes[2] = {horizontal, vertical};

  if (!dragging_) {
    // Snap back if the content or the view changed size under us.
    const glm::vec2 offset = ClampOffset(glm::vec2(0.0f));
    if (offset != glm::vec2(0.0f)) {
      MoveContent(offset);
      for (int axis = 0; axis < 2; ++axis)
        if (offset[axis] != 0.0f) velocity_[axis] = 0.0f;
    }
    if (inertia && dt > 0.0f) {
      glm::vec2 delta(0.0f);
      for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) {
          velocity_[axis] = 0.0f;
          continue;
        }
        // The power makes the slowdown independent of frame rate: two steps of half a second keep
        // 0.135 in all, as one full second does.
        velocity_[axis] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
        delta[axis] = velocity_[axis] * dt;
      }
      // Shortens the step to end at the edge, and stops the velocity on the axis that reached it.
      const glm::vec2 clamp = ClampOffset(delta);
      for (int axis = 0; axis < 2; ++axis)
        if (clamp[axis] != 0.0f) velocity_[axis] = 0.0f;
      MoveContent(delta + clamp);
    } else if (!inertia) {
      velocity_ = glm::vec2(0.0f);
    }
  } else if (inertia && dt > 0.0f) {
    // While dragging, the velocity follows the content's recent motion.
    const glm::vec2 moved = (ContentPositionInView() - previousContent_) / dt;
    // At 60 frames a second each frame blends in about a sixth of the new motion; frames of 0.1
    // seconds or longer take it whole.
    velocity_ = glm::mix(velocity_, moved, std::min(dt * 10.0f, 1.0f));
  }

  // Read after the movement above, so the event and the scrollbars show this frame's final
  // position.
  const glm::vec2 position = ContentPositionInView();
  const Rect contentBounds = ContentBounds();
  const Rect viewBounds = ViewBounds();
  const bool moved =
      glm::any(glm::greaterThan(glm::abs(position - previousContent_), glm::vec2(kEpsilon)));
  if (moved || !Same(contentBounds, previousContentBounds_) ||
      !Same(viewBounds, previousViewBounds_)) {
    UpdateScrollbars();
    onValueChanged.Invoke(NormalizedPositions());
  }
  previousContent_ = position;
  previousContentBounds_ = contentBounds;
  previousViewBounds_ = viewBounds;
}

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
  if (!IsActiveAndEnabled() || !_Content) return;
  dragging_ = true;
  velocity_ = glm::vec2(0.0f);
  // Measured from the press, not from where the drag was recognised, so the OnDrag call below
  // makes up the distance covered in between.
  dragStartPointer_ = ScreenToElement(*ViewObject(), event.pressPosition);
  dragStartContent_ = ContentPositionInView();
  OnDrag(event);
}

void ScrollRect::OnDrag(const PointerEvent& event) {
  if (!dragging_ || !_Content) return;
  const glm::vec2 pointer = ScreenToElement(*ViewObject(), event.position);
  // Computed from the start of the drag rather than added up per event, so after overshooting an
  // edge the grabbed point meets the pointer again.
  glm::vec2 target = dragStartContent_ + (pointer - dragStartPointer_);
  const glm::vec2 now = ContentPositionInView();
  if (!horizontal) target.x = now.x;
  if (!vertical) target.y = now.y;
  const glm::vec2 delta = target - now;
  MoveContent(delta + ClampOffset(delta));
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
  // The velocity is kept, and Update carries it on as inertia.
  dragging_ = false;
}

}  // namespace engine::ui
