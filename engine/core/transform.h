#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

// Position, rotation (Euler degrees, applied z, then x, then y) and scale of a scene
// object relative to its parent; world values are derived through the parent chain.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  glm::vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& p);
  glm::vec3 LocalEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(const glm::vec3& degrees);
  glm::quat LocalRotation() const;
  void SetLocalRotation(const glm::quat& q);
  glm::vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& s);

  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& worldPosition);
  glm::quat Rotation() const;
  void SetRotation(const glm::quat& worldRotation);
  glm::vec3 EulerAngles() const;  // world rotation as Euler degrees
  void SetEulerAngles(const glm::vec3& worldDegrees);
  glm::vec3 LossyScale() const;  // world scale, ignoring shear

  glm::mat4 LocalMatrix() const;
  glm::mat4 LocalToWorld() const;
  glm::mat4 WorldToLocal() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

  // Rises whenever this transform or any ancestor's changes: cheap change detection
  // for those who mirror the pose elsewhere (physics bodies, render caches).
  uint64_t WorldVersion() const;
  // Rises whenever this transform's placement relative to `frame`'s position changes: any
  // change from here up to `frame`, and turns, scalings or reparenting of `frame` and
  // above; moving `frame` (or an ancestor) alone does not count. For a `frame` that is
  // neither this transform nor an ancestor, the WorldVersion.
  uint64_t VersionRelativeTo(const Transform& frame) const;

  // Advances whenever a transform at or above a watched object changes (see
  // GameObject::WatchPlacement).
  static uint64_t WatchedPlacementClock();

  static glm::quat EulerToQuat(const glm::vec3& degrees);
  static glm::vec3 QuatToEuler(const glm::quat& q);

 private:
  friend class GameObject;
  // Stamps a change; `turned` for any change but a new local position.
  void Touch(bool turned = true);
  // The world matrix through the parent chain, remade only where a transform on the way
  // changed since it was last asked for; `outVersion` is this transform's WorldVersion.
  const glm::mat4& CachedLocalToWorld(uint64_t& outVersion) const;
  const glm::mat4& CachedLocalMatrix() const;

  // The owner and version first: walks up the chain read only these (and the owner's
  // parent, declared just before its transform).
  GameObject& owner_;
  uint64_t version_ = 1;
  uint64_t turnVersion_ = 1;  // the last change that was not a move alone
  glm::vec3 localPosition_{0.0f};
  glm::vec3 localEuler_{0.0f};
  glm::vec3 localScale_{1.0f};
  // Caches of the matrices above, each stamped with the version it was made at (0: none).
  mutable glm::mat4 localMatrix_{1.0f};
  mutable glm::mat4 worldMatrix_{1.0f};
  mutable uint64_t localMatrixVersion_ = 0;
  mutable uint64_t localMatrixTurnVersion_ = 0;  // the turn its rotation columns were made at
  mutable uint64_t worldMatrixVersion_ = 0;
};

}  // namespace engine
