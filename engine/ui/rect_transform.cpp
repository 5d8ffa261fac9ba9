/*
 * Builds the 2D affine maps that carry points between an element's own units, its canvas and the
 * screen. ElementToCanvas and ParentFrameToCanvas call each other up the parent chain until a
 * canvas object, or an object without a parent, ends the recursion with the identity. No map is
 * stored, so each call walks the hierarchy again and sees the current transforms.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine::ui {
// Keeps only the x and y parts of the axes and the translation, so an element's z position has no
// effect on layout.
glm::mat3 LocalAffineOf(const GameObject& object) {
  const glm::mat4 m = object.GetTransform().LocalMatrix();
  return glm::mat3(glm::vec3(m[0][0], m[0][1], 0.0f), glm::vec3(m[1][0], m[1][1], 0.0f),
                   glm::vec3(m[3][0], m[3][1], 1.0f));
}

namespace {

glm::mat3 Translation(glm::vec2 t) {
  glm::mat3 m(1.0f);
  m[2] = glm::vec3(t, 1.0f);
  return m;
}

}  // namespace

glm::vec2 RectTransform::AnchoredPosition() const {
  return glm::vec2(GetTransform().LocalPosition());
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
  const glm::vec3 p = GetTransform().LocalPosition();
  GetTransform().SetLocalPosition(glm::vec3(position, p.z));
}

Canvas* CanvasOf(const GameObject& element) {
  for (const GameObject* o = &element; o; o = o->Parent())
    if (auto* canvas = o->GetComponentOfKind<Canvas>(kCanvasKind)) return canvas;
  return nullptr;
}

glm::vec2 CanvasSizeAt(const GameObject& element) {
  const Canvas* canvas = CanvasOf(element);
  return canvas ? canvas->Size() : glm::vec2(0.0f);
}

glm::mat3 ParentFrameToCanvas(const GameObject& element) {
  const GameObject* parent = element.Parent();
  if (!parent) return glm::mat3(1.0f);
  glm::vec2 parentCentre(0.0f);
  if (auto* rect = parent->GetComponentOfKind<RectTransform>(kRectTransformKind))
    parentCentre = rect->CenterOffset();
  // Children are placed from the centre of the parent's rectangle, not from its pivot: a parent of
  // size (100, 40) with pivot (0, 0) shifts them by (50, 20).
  return ElementToCanvas(*parent) * Translation(parentCentre);
}

glm::mat3 ElementToCanvas(const GameObject& element) {
  if (element.GetComponentOfKind<Canvas>(kCanvasKind)) return glm::mat3(1.0f);
  return ParentFrameToCanvas(element) * LocalAffineOf(element);
}

glm::mat3 ElementToScreen(const GameObject& element) {
  const Canvas* canvas = CanvasOf(element);
  // Without a canvas there is no pixel scale, so the result stays in the root's units.
  if (!canvas) return ElementToCanvas(element);
  return canvas->CanvasToScreen() * ElementToCanvas(element);
}

Rect LocalRectOf(const GameObject& element) {
  if (auto* rect = element.GetComponentOfKind<RectTransform>(kRectTransformKind))
    return rect->LocalRect();
  return Rect{};
}

Rect TransformedBounds(const glm::mat3& m, const Rect& r) {
  const glm::vec2 corners[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
  // Starts from a mapped corner, since starting from zero would stretch the bounds to the origin.
  Rect out{glm::vec2(m * glm::vec3(corners[0], 1.0f)), glm::vec2(m * glm::vec3(corners[0], 1.0f))};
  for (const glm::vec2& c : corners) {
    const glm::vec2 p(m * glm::vec3(c, 1.0f));
    out.min = glm::min(out.min, p);
    out.max = glm::max(out.max, p);
  }
  return out;
}

Rect ScreenRectOf(const GameObject& element) {
  return TransformedBounds(ElementToScreen(element), LocalRectOf(element));
}

glm::vec2 ScreenToElement(const GameObject& element, glm::vec2 screenPoint) {
  return glm::vec2(glm::inverse(ElementToScreen(element)) * glm::vec3(screenPoint, 1.0f));
}

}  // namespace engine::ui
