// The shape builders of the concrete colliders.
#include <algorithm>
#include <cmath>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"

namespace engine {

// Turns each collider's size, radius or points into circles and convex polygons in its body's
// frame. The setters store the value and call ShapeChanged, which rebuilds the fixtures at once if
// the collider is on a body; otherwise the value waits until it attaches. Rebuild empties the list
// before calling BuildShapes, so the builders only append, and one that appends nothing leaves the
// collider without fixtures.
void BoxCollider2D::SetSize(glm::vec2 size) {
  size_ = size;
  ShapeChanged();
}

void BoxCollider2D::BuildShapes(const Affine2D& toBody, std::vector<Shape2D>& out) const {
  const glm::vec2 h = 0.5f * size_;
  const glm::vec2 o = Offset();
  // Mapping each corner separately carries rotation and uneven scale into the polygon.
  shape2d::AppendConvex(
      {toBody.Apply(o + glm::vec2(-h.x, -h.y)), toBody.Apply(o + glm::vec2(h.x, -h.y)),
       toBody.Apply(o + glm::vec2(h.x, h.y)), toBody.Apply(o + glm::vec2(-h.x, h.y))},
      out);
}

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CircleCollider2D::BuildShapes(const Affine2D& toBody, std::vector<Shape2D>& out) const {
  // With axis scales 2 and 3, a radius of 0.5 becomes 1.5.
  const float scale = std::max(glm::length(toBody.c0), glm::length(toBody.c1));
  const float r = radius_ * scale;
  // Written as a negation so that NaN is rejected along with zero and negative radii.
  if (!(r > 0.0f) || !std::isfinite(r)) return;
  out.push_back(Shape2D::Circle(toBody.Apply(Offset()), r));
}

void CapsuleCollider2D::SetSize(glm::vec2 size) {
  size_ = size;
  ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
  direction_ = direction;
  ShapeChanged();
}

void CapsuleCollider2D::BuildShapes(const Affine2D& toBody, std::vector<Shape2D>& out) const {
  // Sizes are scaled first, then the round ends are placed along the (mapped) axis.
  const bool vertical = direction_ == CapsuleDirection2D::VERTICAL;
  const glm::vec2 axis = vertical ? toBody.c1 : toBody.c0;  // along the capsule
  const glm::vec2 side = vertical ? toBody.c0 : toBody.c1;  // across it
  const float axisScale = glm::length(axis), sideScale = glm::length(side);
  // Both lengths are divisors below, so a collapsed axis yields no shape.
  if (!(axisScale > 0.0f) || !(sideScale > 0.0f)) return;
  const float length = std::fabs(vertical ? size_.y : size_.x) * axisScale;
  const float width = std::fabs(vertical ? size_.x : size_.y) * sideScale;
  const float r = 0.5f * width;
  if (!(r > 0.0f) || !std::isfinite(r)) return;
  const glm::vec2 c = toBody.Apply(Offset());
  // An unscaled vertical 0.5 by 1 capsule has r 0.25 and half 0.25, so its ends reach 0.5 from the
  // centre.
  const float half = 0.5f * length - r;  // from the centre to each end's circle centre
  // Also catches a negative half: a vertical 2 by 1 capsule becomes a circle of radius 1.
  if (half <= shape2d::kWeldDistance) {
    out.push_back(Shape2D::Circle(c, r));
    return;
  }
  const glm::vec2 a = axis / axisScale;
  const glm::vec2 s = side / sideScale;
  out.push_back(Shape2D::Circle(c + a * half, r));
  out.push_back(Shape2D::Circle(c - a * half, r));
  // The middle piece spans only between the circle centres; the circles supply the rest of the
  // length.
  shape2d::AppendConvex(
      {c + a * half + s * r, c + a * half - s * r, c - a * half - s * r, c - a * half + s * r},
      out);
}

void PolygonCollider2D::SetPoints(std::vector<glm::vec2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void PolygonCollider2D::BuildShapes(const Affine2D& toBody, std::vector<Shape2D>& out) const {
  std::vector<glm::vec2> mapped;
  mapped.reserve(points_.size());
  // The offset is added before mapping, so it turns and scales with the points.
  for (glm::vec2 p : points_) mapped.push_back(toBody.Apply(p + Offset()));
  shape2d::AppendConvexPieces(mapped, out);
}

}  // namespace engine
