#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/ui_kinds.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;

// An axis-aligned rectangle.
struct Rect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
  glm::vec2 Size() const { return max - min; }
  glm::vec2 Center() const { return (min + max) * 0.5f; }
  bool Contains(glm::vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};

// The rectangle of a user-interface element. The object's Transform local position is
// where the pivot stands, in canvas units from the centre of the parent's rectangle;
// the local scale and the rotation about z apply as to any scene object.
class RectTransform : public Component {
 public:
  glm::vec2 size{100.0f, 100.0f};  // width, height in canvas units
  glm::vec2 pivot{0.5f, 0.5f};     // (0, 0) bottom-left, (1, 1) top-right

  ComponentKinds Kinds() const override { return kRectTransformKind; }

  glm::vec2 AnchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 position);  // keeps z
  void SetSize(glm::vec2 newSize) { size = newSize; }
  void SetSize(float width, float height) { size = glm::vec2(width, height); }

  // The rectangle in the element's own units, with the pivot at the origin.
  Rect LocalRect() const { return Rect{-pivot * size, (glm::vec2(1.0f) - pivot) * size}; }
  // Where the rectangle's centre lies from the pivot: the origin children are placed from.
  glm::vec2 CenterOffset() const { return (glm::vec2(0.5f) - pivot) * size; }
};

// The canvas an element stands on: the nearest Canvas at or above it, or null.
Canvas* CanvasOf(const GameObject& element);
// The size of that canvas in canvas units; zero when the element stands on none.
glm::vec2 CanvasSizeAt(const GameObject& element);

// Maps the element's own units (pivot at the origin) to canvas units, whose origin is the
// canvas centre. The canvas object's own transform is not part of it: the canvas always
// covers the screen.
glm::mat3 ElementToCanvas(const GameObject& element);
// The element's own transform as a 2D map: its local units to the space its local
// position is given in.
glm::mat3 LocalAffineOf(const GameObject& element);
// Maps the space the element's local position is given in (the parent's rectangle centre
// as origin) to canvas units.
glm::mat3 ParentFrameToCanvas(const GameObject& element);
// The same to screen pixels, origin at the bottom-left.
glm::mat3 ElementToScreen(const GameObject& element);
// The element's rectangle in its own units (an empty one at the pivot when it has none).
Rect LocalRectOf(const GameObject& element);
// The element's axis-aligned bounds in screen pixels.
// The axis-aligned bounds of `r` carried through the affine map `m`.
Rect TransformedBounds(const glm::mat3& m, const Rect& r);
Rect ScreenRectOf(const GameObject& element);
// A screen point in the element's own units.
glm::vec2 ScreenToElement(const GameObject& element, glm::vec2 screenPoint);

}  // namespace engine::ui
