#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/shape_2d.h"

class b2Body;

namespace engine {

class Collider2D;
class Physics2D;

enum class RigidbodyType2D { DYNAMIC, KINEMATIC, STATIC };

// A physics body. Colliders on this object and on descendants without a body of their
// own belong to it. A dynamic or kinematic body writes its x, y and turn about z back to
// the transform after every step; a transform set from code moves the body there before
// the next step. Values set before the body exists are kept and applied when it is made.
class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  explicit Rigidbody2D(RigidbodyType2D type) : bodyType_(type) {}
  ~Rigidbody2D() override;

  RigidbodyType2D BodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);

  glm::vec2 Velocity() const;
  void SetVelocity(glm::vec2 velocity);
  // Degrees per second, counter-clockwise.
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  float GravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  bool FreezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  // The body's mass, whatever its colliders' sizes (1 by default).
  float Mass() const { return mass_; }
  void SetMass(float mass);
  // A force (in newtons) that acts over the next physics step only, like a continuous
  // force would: the velocity changes by force x step / mass. Box2D moves no body more
  // than 2 units per step, so speeds above 100 units per second are cut to that.
  // No effect on a body that is not dynamic or not enabled.
  void AddForce(glm::vec2 force);

  // The body's position and turn (degrees) as the physics sees them.
  glm::vec2 Position() const;
  float Rotation() const;
  bool IsAwake() const;

  // ---- hooks
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnParentChanged() override;

  // ---- for the physics room
  b2Body* Body() const { return body_; }
  b2Body* EnsureBody();
  void AttachCollider(Collider2D& collider);
  void DetachCollider(Collider2D& collider);
  // Box2D recomputes mass from the fixtures; this sets it back to the chosen mass.
  void ApplyMass();
  void SyncFromTransform(bool force);
  // PoseOfTransform of this object's transform, kept until the transform changes: every
  // collider of the body measures its placement from it.
  const PoseFrame& TransformPose() const;
  void WriteBackToTransform();
  void ForgetPhysics();  // the physics is going away: drop the body without touching it

 private:
  void DestroyBody();
  // A static body (and every collider on it) watches its object's placement: the physics
  // looks at it before a step only when something watched has moved.
  void WatchPlacementWhileStatic();

  Physics2D* physics_ = nullptr;
  b2Body* body_ = nullptr;
  RigidbodyType2D bodyType_ = RigidbodyType2D::DYNAMIC;
  glm::vec2 velocity_{0.0f};
  float angularVelocity_ = 0.0f;  // degrees per second
  float gravityScale_ = 1.0f;
  bool freezeRotation_ = false;
  float mass_ = 1.0f;
  std::vector<Collider2D*> colliders_;
  uint64_t syncedVersion_ = 0;
  float syncedAngle_ = 0.0f;  // radians, the body's angle at the last sync
  mutable PoseFrame transformPose_;
  mutable uint64_t transformPoseVersion_ = 0;      // 0: not measured yet
  mutable uint64_t transformPoseTurnVersion_ = 0;  // the turns and scalings it was measured at
  bool registered_ = false;
  bool destroyed_ = false;
  bool watchingPlacement_ = false;
};

}  // namespace engine
