#pragma once
#include <vector>

#include "engine/physics/collider_2d.h"

namespace engine {

// A simple polygon (convex or not, either winding) in local coordinates plus the offset.
// It is split into convex pieces for the simulation.
class PolygonCollider2D : public Collider2D {
 public:
  PolygonCollider2D() = default;
  explicit PolygonCollider2D(std::vector<glm::vec2> points) : points_(std::move(points)) {}
  const std::vector<glm::vec2>& Points() const { return points_; }
  void SetPoints(std::vector<glm::vec2> points);

 protected:
  void BuildShapes(const Affine2D& toBody, std::vector<Shape2D>& out) const override;

 private:
  std::vector<glm::vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
