#pragma once
#include "engine/physics/collider_2d.h"

namespace engine {

// A circle centred on the offset; its radius grows with the larger of the x and y scales.
class CircleCollider2D : public Collider2D {
 public:
  CircleCollider2D() = default;
  explicit CircleCollider2D(float radius) : radius_(radius) {}
  float Radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  void BuildShapes(const Affine2D& toBody, std::vector<Shape2D>& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
