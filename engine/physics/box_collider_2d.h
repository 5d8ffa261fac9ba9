#pragma once
#include "engine/physics/collider_2d.h"

namespace engine {

// An axis-aligned box in the object's local frame, centred on the offset.
class BoxCollider2D : public Collider2D {
 public:
  BoxCollider2D() = default;
  explicit BoxCollider2D(glm::vec2 size) : size_(size) {}
  glm::vec2 Size() const { return size_; }
  void SetSize(glm::vec2 size);

 protected:
  void BuildShapes(const Affine2D& toBody, std::vector<Shape2D>& out) const override;

 private:
  glm::vec2 size_{1.0f, 1.0f};
};

}  // namespace engine
