#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"

namespace engine {

namespace {
uint64_t g_transformClock = 1;
uint64_t g_watchedPlacementClock = 1;

float NormalizeDegrees(float d) {
  float r = std::fmod(d, 360.0f);
  if (r < 0.0f) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

// glm::angleAxis, without the sine and cosine of a zero half angle: they are that zero and
// one exactly, so the quaternion is the same to the bit (most turns have two zero angles).
glm::quat AxisTurn(float degrees, const glm::vec3& axis) {
  const float angle = glm::radians(degrees);
  const float half = angle * 0.5f;
  if (half == 0.0f) return glm::quat(1.0f, axis * half);
  return glm::angleAxis(angle, axis);
}

bool SameBits(const glm::vec3& a, const glm::vec3& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

bool IsPositiveZero(float v) {
  return v == 0.0f && !std::signbit(v);
}

}  // namespace

// Rotations apply about z first, then x, then y (a yaw of 180 turns a figure round).
glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
  // A turn about z alone (a figure's bones in the picture plane): the x and y factors are
  // exact identities, and multiplying by them only turns negative zeros positive.
  if (IsPositiveZero(degrees.x) && IsPositiveZero(degrees.y)) {
    glm::quat q = AxisTurn(degrees.z, glm::vec3(0, 0, 1));
    q.x = 0.0f;
    q.y = 0.0f;
    q.z += 0.0f;
    return q;
  }
  glm::quat qx = AxisTurn(degrees.x, glm::vec3(1, 0, 0));
  glm::quat qy = AxisTurn(degrees.y, glm::vec3(0, 1, 0));
  glm::quat qz = AxisTurn(degrees.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto M = [&](int row, int col) { return m[col][row]; };
  float sx = std::clamp(-M(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(M(0, 2), M(2, 2));
    z = std::atan2(M(1, 0), M(1, 1));
  } else {
    y = std::atan2(-M(2, 0), M(0, 0));
    z = 0.0f;
  }
  return {NormalizeDegrees(glm::degrees(x)), NormalizeDegrees(glm::degrees(y)),
          NormalizeDegrees(glm::degrees(z))};
}

void Transform::Touch(bool turned) {
  version_ = ++g_transformClock;
  if (turned) turnVersion_ = version_;
  if (owner_.placementWatches_ != 0) ++g_watchedPlacementClock;
}

uint64_t Transform::WatchedPlacementClock() {
  return g_watchedPlacementClock;
}

// Setting what is already there changes nothing, so nothing downstream is made anew
// (bitwise: a negative zero or another NaN is a change).
void Transform::SetLocalPosition(const glm::vec3& p) {
  if (SameBits(p, localPosition_)) return;
  localPosition_ = p;
  Touch(false);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  if (SameBits(degrees, localEuler_)) return;
  localEuler_ = degrees;
  Touch();
}

glm::quat Transform::LocalRotation() const {
  return EulerToQuat(localEuler_);
}

void Transform::SetLocalRotation(const glm::quat& q) {
  SetLocalEulerAngles(QuatToEuler(q));
}

void Transform::SetLocalScale(const glm::vec3& s) {
  if (SameBits(s, localScale_)) return;
  localScale_ = s;
  Touch();
}

// Translation times rotation times scale, written out column by column (the products
// with the identity parts only ever added zeros), and the turned columns kept while only
// the position changes: most changes move an object without turning it.
const glm::mat4& Transform::CachedLocalMatrix() const {
  if (localMatrixVersion_ == version_) return localMatrix_;
  if (localMatrixTurnVersion_ != turnVersion_) {
    glm::mat3 r;
    if (IsPositiveZero(localEuler_.x) && IsPositiveZero(localEuler_.y)) {
      // A turn in the picture plane alone (a figure's bones, every frame): straight from
      // the angle's cosine and sine, not through a quaternion's half angle.
      const float angle = glm::radians(localEuler_.z);
      const float c = std::cos(angle), s = std::sin(angle);
      r = glm::mat3(c, s, 0.0f, -s, c, 0.0f, 0.0f, 0.0f, 1.0f);
    } else {
      r = glm::mat3_cast(LocalRotation());
    }
    for (int i = 0; i < 3; ++i) localMatrix_[i] = glm::vec4(r[i], 0.0f) * localScale_[i];
    localMatrixTurnVersion_ = turnVersion_;
  }
  // Adding zero turns a negative zero positive, as the translation's product did.
  localMatrix_[3] = glm::vec4(localPosition_ + 0.0f, 1.0f);
  localMatrixVersion_ = version_;
  return localMatrix_;
}

glm::mat4 Transform::LocalMatrix() const {
  return CachedLocalMatrix();
}

// Every touch takes a new, higher number from one clock, so the highest version on the
// chain changes whenever any transform on it does: an unchanged WorldVersion means an
// unchanged world matrix. The product is formed from the root down, as it always was.
const glm::mat4& Transform::CachedLocalToWorld(uint64_t& outVersion) const {
  const GameObject* parent = owner_.Parent();
  if (!parent) {
    outVersion = version_;
    return CachedLocalMatrix();
  }
  uint64_t parentVersion = 0;
  const glm::mat4& parentWorld = parent->GetTransform().CachedLocalToWorld(parentVersion);
  const uint64_t version = std::max(version_, parentVersion);
  if (worldMatrixVersion_ != version) {
    worldMatrix_ = parentWorld * CachedLocalMatrix();
    worldMatrixVersion_ = version;
  }
  outVersion = version;
  return worldMatrix_;
}

glm::mat4 Transform::LocalToWorld() const {
  uint64_t version = 0;
  return CachedLocalToWorld(version);
}

glm::mat4 Transform::WorldToLocal() const {
  return glm::inverse(LocalToWorld());
}

glm::vec3 Transform::Position() const {
  const GameObject* parent = owner_.Parent();
  if (!parent) return localPosition_;
  uint64_t version = 0;
  return glm::vec3(parent->GetTransform().CachedLocalToWorld(version) *
                   glm::vec4(localPosition_, 1.0f));
}

void Transform::SetPosition(const glm::vec3& worldPosition) {
  const GameObject* parent = owner_.Parent();
  if (!parent) {
    SetLocalPosition(worldPosition);
    return;
  }
  SetLocalPosition(
      glm::vec3(parent->GetTransform().WorldToLocal() * glm::vec4(worldPosition, 1.0f)));
}

glm::quat Transform::Rotation() const {
  const GameObject* parent = owner_.Parent();
  if (!parent) return LocalRotation();
  return parent->GetTransform().Rotation() * LocalRotation();
}

void Transform::SetRotation(const glm::quat& worldRotation) {
  const GameObject* parent = owner_.Parent();
  if (!parent) {
    SetLocalRotation(worldRotation);
    return;
  }
  SetLocalRotation(glm::inverse(parent->GetTransform().Rotation()) * worldRotation);
}

glm::vec3 Transform::EulerAngles() const {
  if (!owner_.Parent()) return localEuler_;
  return QuatToEuler(Rotation());
}

void Transform::SetEulerAngles(const glm::vec3& worldDegrees) {
  if (!owner_.Parent()) {
    SetLocalEulerAngles(worldDegrees);
    return;
  }
  SetRotation(EulerToQuat(worldDegrees));
}

glm::vec3 Transform::LossyScale() const {
  const GameObject* parent = owner_.Parent();
  if (!parent) return localScale_;
  return parent->GetTransform().LossyScale() * localScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

uint64_t Transform::WorldVersion() const {
  uint64_t v = version_;
  for (const GameObject* p = owner_.Parent(); p; p = p->Parent())
    v = std::max(v, p->GetTransform().version_);
  return v;
}

// Below `frame` every change counts; from `frame` up only the changes that turn or scale
// what hangs below (a move carries the whole chain along unchanged relative to it).
uint64_t Transform::VersionRelativeTo(const Transform& frame) const {
  uint64_t v = 0;
  const GameObject* o = &owner_;
  for (; o && &o->GetTransform() != &frame; o = o->Parent())
    v = std::max(v, o->GetTransform().version_);
  for (; o; o = o->Parent()) v = std::max(v, o->GetTransform().turnVersion_);
  return v;
}

}  // namespace engine
