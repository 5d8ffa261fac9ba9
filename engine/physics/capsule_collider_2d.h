#pragma once
#include "engine/physics/collider_2d.h"

namespace engine {

enum class CapsuleDirection2D { VERTICAL, HORIZONTAL };

// A capsule of the given size centred on the offset: a box with round ends along its
// direction. A capsule no longer than it is wide is a circle.
class CapsuleCollider2D : public Collider2D {
 public:
  CapsuleCollider2D() = default;
  explicit CapsuleCollider2D(glm::vec2 size,
                             CapsuleDirection2D direction = CapsuleDirection2D::VERTICAL)
      : size_(size), direction_(direction) {}
  glm::vec2 Size() const { return size_; }
  void SetSize(glm::vec2 size);
  CapsuleDirection2D Direction() const { return direction_; }
  void SetDirection(CapsuleDirection2D direction);

 protected:
  void BuildShapes(const Affine2D& toBody, std::vector<Shape2D>& out) const override;

 private:
  glm::vec2 size_{0.5f, 1.0f};
  CapsuleDirection2D direction_ = CapsuleDirection2D::VERTICAL;
};

}  // namespace engine
