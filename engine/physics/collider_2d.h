#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/shape_2d.h"

class b2Body;
class b2Fixture;

namespace engine {

class Physics2D;
class Rigidbody2D;

// Base of the collider components. A collider belongs to the body of its nearest
// ancestor (or its own object) with a Rigidbody2D, else to the world's one static body.
// Its shape is kept in that body's frame, taken from the world transforms (x, y
// projection), and rebuilt when its placement relative to the body changes. Contacts are
// reported to the components of this collider's object; a trigger reports entries only.
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  glm::vec2 Offset() const { return offset_; }
  void SetOffset(glm::vec2 offset);
  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  float Friction() const { return friction_; }
  void SetFriction(float friction);
  float Bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);

  // The body this collider belongs to; null when it is static.
  Rigidbody2D* AttachedRigidbody() const { return attached_; }
  // The collider's pieces in the frame of its body, as they were last built.
  const std::vector<Shape2D>& Shapes() const { return shapes_; }

  // ---- hooks
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnLayerChanged() override;
  void OnParentChanged() override;

  // ---- for the physics room
  // Rebuilds the fixtures when the transform moved; attaches to the right body.
  void SyncFromTransform();
  // Finds the body again (a body appeared or went away above this collider).
  void Reattach();
  void DropFixtures();  // destroys the fixtures, keeps the attachment
  void ForgetPhysics();
  const std::vector<b2Fixture*>& Fixtures() const { return fixtures_; }
  // A fixture's mass, centre (body frame) and inertia about the body's origin.
  struct PieceMass {
    float mass = 0.0f;
    glm::vec2 center{0.0f};
    float inertia = 0.0f;
  };
  // The mass of one of this collider's fixtures as its shape now is; null for a fixture
  // of another collider.
  const PieceMass* MassOf(const b2Fixture* fixture) const;

 protected:
  // Appends the collider's convex pieces, local geometry mapped by `toBody`.
  virtual void BuildShapes(const Affine2D& toBody, std::vector<Shape2D>& out) const = 0;
  // A geometry setter calls this so the change shows at once.
  void ShapeChanged();

 private:
  friend class Rigidbody2D;
  Rigidbody2D* FindRigidbody() const;
  void Attach();
  void Detach();
  void Rebuild(bool force);
  uint64_t PlacementVersion() const;  // rises when the placement on the body may have changed
  void CreateFixtures();
  // Watches its object's placement while it cannot be moved by the physics (on the shared
  // static body or on a static Rigidbody2D), and stops watching otherwise.
  void WatchPlacementWhileStill();
  void StopWatchingPlacement();
  bool UpdateFixturesInPlace();

  Physics2D* physics_ = nullptr;
  Rigidbody2D* attached_ = nullptr;
  b2Body* body_ = nullptr;  // the body the fixtures are on
  std::vector<b2Fixture*> fixtures_;
  std::vector<PieceMass> fixtureMasses_;  // one per fixture on a Rigidbody2D, remade with its shape
  std::vector<Shape2D> shapes_;
  Affine2D builtPlacement_;
  bool hasPlacement_ = false;
  uint64_t syncedVersion_ = 0;
  glm::vec2 offset_{0.0f};
  bool isTrigger_ = false;
  float friction_ = 0.4f;
  float bounciness_ = 0.0f;
  bool registered_ = false;
  bool watchingPlacement_ = false;  // still: its object's placement is watched
};

}  // namespace engine
