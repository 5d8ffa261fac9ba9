#include "engine/physics/rigidbody_2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <functional>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"

namespace engine {

namespace {

b2BodyType ToB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::KINEMATIC:
      return b2_kinematicBody;
    case RigidbodyType2D::STATIC:
      return b2_staticBody;
    case RigidbodyType2D::DYNAMIC:
      break;
  }
  return b2_dynamicBody;
}

constexpr float kMinMass = 1e-4f;

}  // namespace

Rigidbody2D::~Rigidbody2D() {
  DestroyBody();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  bodyType_ = type;
  if (!body_) return;
  // Box2D ends every contact when the type changes; those that still touch carry on.
  for (Collider2D* c : colliders_) physics_->HoldContactsOf(*c);
  body_->SetType(ToB2(type));
  physics_->GeometryChanged();
  physics_->StaticPiecesChanged();
  WatchPlacementWhileStatic();
  ApplyMass();
}

void Rigidbody2D::WatchPlacementWhileStatic() {
  const bool still = body_ && body_->GetType() == b2_staticBody;
  if (still != watchingPlacement_) {
    if (still)
      Object().WatchPlacement();
    else
      Object().UnwatchPlacement();
    watchingPlacement_ = still;
  }
  if (registered_) physics_->SetBodyStatic(*this, still);
  for (Collider2D* c : colliders_) c->WatchPlacementWhileStill();
}

glm::vec2 Rigidbody2D::Velocity() const {
  if (!body_) return velocity_;
  const b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(glm::vec2 velocity) {
  velocity_ = velocity;
  if (body_) body_->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody2D::AngularVelocity() const {
  if (!body_) return angularVelocity_;
  return glm::degrees(body_->GetAngularVelocity());
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  // Box2D would still turn a fixed-rotation body by a velocity set from outside.
  angularVelocity_ = freezeRotation_ ? 0.0f : degreesPerSecond;
  if (body_) body_->SetAngularVelocity(glm::radians(angularVelocity_));
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) {
    body_->SetGravityScale(scale);
    body_->SetAwake(true);
  }
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (freeze) angularVelocity_ = 0.0f;
  if (!body_) return;
  body_->SetFixedRotation(freeze);  // resets the mass data
  ApplyMass();
}

void Rigidbody2D::SetMass(float mass) {
  mass_ = std::max(mass, kMinMass);
  ApplyMass();
}

void Rigidbody2D::AddForce(glm::vec2 force) {
  // Box2D clears forces after each step, so this acts over exactly one step.
  if (body_ && body_->GetType() == b2_dynamicBody && body_->IsEnabled())
    body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

glm::vec2 Rigidbody2D::Position() const {
  if (!body_) return PoseOfTransform(GetTransform()).position;
  const b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::Rotation() const {
  if (!body_) return glm::degrees(PoseOfTransform(GetTransform()).angle);
  return glm::degrees(body_->GetAngle());
}

bool Rigidbody2D::IsAwake() const {
  return body_ && body_->IsAwake();
}

void Rigidbody2D::OnEnable() {
  if (!EnsureBody()) return;
  SyncFromTransform(true);  // it may have been moved while it was off
  body_->SetEnabled(true);
  physics_->GeometryChanged();
  if (body_->GetType() == b2_staticBody) physics_->StaticPiecesChanged();
}

void Rigidbody2D::OnDisable() {
  // Ends its contacts and takes it out of the queries until it is enabled again.
  if (!body_) return;
  body_->SetEnabled(false);
  physics_->GeometryChanged();
  if (body_->GetType() == b2_staticBody) physics_->StaticPiecesChanged();
}

void Rigidbody2D::OnDestroy() {
  DestroyBody();
}

void Rigidbody2D::OnParentChanged() {
  if (body_) SyncFromTransform(true);
}

b2Body* Rigidbody2D::EnsureBody() {
  if (body_) return body_;
  if (destroyed_) return nullptr;
  if (!physics_) physics_ = GetWorld().TryGet<Physics2D>();
  if (!physics_) return nullptr;
  physics_->Register(*this);
  registered_ = true;

  const Pose2D pose = PoseOfTransform(GetTransform());
  b2BodyDef def;
  def.type = ToB2(bodyType_);
  def.position.Set(pose.position.x, pose.position.y);
  def.angle = pose.angle;
  def.linearVelocity.Set(velocity_.x, velocity_.y);
  def.angularVelocity = glm::radians(angularVelocity_);
  def.gravityScale = gravityScale_;
  def.fixedRotation = freezeRotation_;
  def.enabled = IsActiveAndEnabled();
  def.userData.pointer = Physics2D::UserDataOf(*this);
  body_ = physics_->B2World().CreateBody(&def);
  syncedVersion_ = GetTransform().WorldVersion();
  syncedAngle_ = pose.angle;
  WatchPlacementWhileStatic();
  ApplyMass();

  // Colliders below that were made before this body now belong to it.
  std::vector<Collider2D*> adopt;
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    for (auto& c : o.Components())
      if (auto* col = dynamic_cast<Collider2D*>(c.get()))
        if (col->body_ && col->attached_ != this && col->FindRigidbody() == this)
          adopt.push_back(col);
    for (GameObject* child : o.Children()) walk(*child);
  };
  walk(Object());
  for (Collider2D* col : adopt) col->Reattach();
  return body_;
}

void Rigidbody2D::AttachCollider(Collider2D& collider) {
  if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end())
    colliders_.push_back(&collider);
}

void Rigidbody2D::DetachCollider(Collider2D& collider) {
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &collider), colliders_.end());
}

void Rigidbody2D::ApplyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // The fixtures' mass data summed as Box2D's own reset does, in its fixture order, but
  // from what each collider kept when it made its shapes (a walker's foot moves at every
  // step; its other pieces need not be measured again).
  float mass = 0.0f;
  float inertia = 0.0f;
  b2Vec2 center(0.0f, 0.0f);
  for (const b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
    if (f->GetDensity() == 0.0f) continue;
    b2MassData piece;
    const Collider2D::PieceMass* kept = nullptr;
    for (const Collider2D* c : colliders_)
      if ((kept = c->MassOf(f))) break;
    if (kept) {
      piece.mass = kept->mass;
      piece.center.Set(kept->center.x, kept->center.y);
      piece.I = kept->inertia;
    } else {
      f->GetMassData(&piece);
    }
    mass += piece.mass;
    center += piece.mass * piece.center;
    inertia += piece.I;
  }
  if (mass > 0.0f) {
    const float invMass = 1.0f / mass;
    center *= invMass;
  }
  if (inertia > 0.0f && !body_->IsFixedRotation())
    inertia -= mass * b2Dot(center, center);
  else
    inertia = 0.0f;
  b2MassData data;
  data.mass = mass;
  data.center = center;
  data.I = inertia + mass * b2Dot(center, center);
  const float centerSq = b2Dot(data.center, data.center);
  if (data.mass > 0.0f) {
    // Keep the colliders' centre and the shape of the inertia, scaled to the chosen mass.
    const float centralInertia = data.I - data.mass * centerSq;
    const float ratio = mass_ / data.mass;
    data.I = centralInertia * ratio + mass_ * centerSq;
  } else {
    data.center.SetZero();
    data.I = 0.0f;
  }
  data.mass = mass_;
  body_->SetMassData(&data);
}

void Rigidbody2D::SyncFromTransform(bool force) {
  if (!body_) return;
  const uint64_t version = GetTransform().WorldVersion();
  if (!force && version == syncedVersion_) return;
  const Pose2D pose = PoseOfTransform(GetTransform());
  body_->SetTransform(b2Vec2(pose.position.x, pose.position.y), pose.angle);
  physics_->GeometryChanged();
  if (body_->GetType() != b2_staticBody)
    body_->SetAwake(true);
  else
    physics_->StaticPiecesChanged();
  syncedVersion_ = version;
  syncedAngle_ = pose.angle;
}

const PoseFrame& Rigidbody2D::TransformPose() const {
  const Transform& t = Object().GetTransform();
  const uint64_t version = t.WorldVersion();
  if (version != transformPoseVersion_) {
    // Moved without turning (a body carried by the physics): the angle, its cosine and
    // sine stand, only the position is read again.
    const uint64_t turn = t.VersionRelativeTo(t);
    if (transformPoseVersion_ != 0 && turn == transformPoseTurnVersion_) {
      transformPose_.pose.position = glm::vec2(t.LocalToWorld()[3]);
    } else {
      transformPose_ = PoseFrame::Of(PoseOfTransform(t));
      transformPoseTurnVersion_ = turn;
    }
    transformPoseVersion_ = version;
  }
  return transformPose_;
}

void Rigidbody2D::WriteBackToTransform() {
  if (!body_ || body_->GetType() == b2_staticBody || !body_->IsEnabled() || !body_->IsAwake())
    return;
  Transform& t = GetTransform();
  if (t.WorldVersion() != syncedVersion_) return;  // moved from code meanwhile: that wins
  const b2Vec2 p = body_->GetPosition();
  const glm::vec3 old = t.Position();
  if (old.x != p.x || old.y != p.y) t.SetPosition(glm::vec3(p.x, p.y, old.z));
  const float angle = body_->GetAngle();
  if (angle != syncedAngle_) {
    // Turn about world z by the body's change, whatever other turn the object has.
    const glm::quat turn = glm::angleAxis(angle - syncedAngle_, glm::vec3(0.0f, 0.0f, 1.0f));
    t.SetRotation(glm::normalize(turn * t.Rotation()));
  }
  syncedAngle_ = angle;
  syncedVersion_ = t.WorldVersion();
}

void Rigidbody2D::DestroyBody() {
  if (!body_) return;
  std::vector<Collider2D*> colliders = colliders_;
  for (Collider2D* c : colliders) {
    c->DropFixtures();
    c->StopWatchingPlacement();
    c->attached_ = nullptr;
    c->body_ = nullptr;
    c->hasPlacement_ = false;
  }
  colliders_.clear();
  physics_->B2World().DestroyBody(body_);
  physics_->GeometryChanged();
  body_ = nullptr;
  WatchPlacementWhileStatic();
  if (registered_) physics_->Unregister(*this);
  registered_ = false;
  destroyed_ = true;
  // A collider that lives on (its own object stays) falls back to a body of its own.
  for (Collider2D* c : colliders)
    if (c->IsActiveAndEnabled() && !c->Object().IsRemoved()) c->Attach();
}

void Rigidbody2D::ForgetPhysics() {
  body_ = nullptr;
  registered_ = false;
  WatchPlacementWhileStatic();
  colliders_.clear();
  physics_ = nullptr;
}

}  // namespace engine
