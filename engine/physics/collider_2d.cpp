#include "engine/physics/collider_2d.h"

#include <box2d/box2d.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

namespace {

// Placements closer than this are the same placement: float noise from writing a
// body's pose back must not rebuild its colliders every step.
constexpr float kPlacementTolerance = 1e-5f;

class WakeDynamicBodies final : public b2QueryCallback {
 public:
  explicit WakeDynamicBodies(const b2Body* self) : self_(self) {}
  bool ReportFixture(b2Fixture* fixture) override {
    b2Body* body = fixture->GetBody();
    if (body != self_ && body->GetType() == b2_dynamicBody && !body->IsAwake())
      body->SetAwake(true);
    return true;
  }

 private:
  const b2Body* self_;
};

// The broad-phase proxies of a fixture, which Box2D keeps to itself (a pointer to a
// protected member, formed in a derived class, may be used on any fixture).
struct FixtureProxies : b2Fixture {
  static const b2FixtureProxy* Of(const b2Fixture& f, int32& count) {
    count = f.*&FixtureProxies::m_proxyCount;
    return f.*&FixtureProxies::m_proxies;
  }
};

// Whether every piece of the fixture, as its shape is now, still lies inside the fat box
// the broad phase holds for it; then the broad phase has nothing to learn from a change.
bool InsideItsFatBoxes(const b2Fixture& f, const b2BroadPhase& broadPhase) {
  int32 count = 0;
  const b2FixtureProxy* proxies = FixtureProxies::Of(f, count);
  for (int32 child = 0; child < count; ++child) {
    b2AABB box;
    f.GetShape()->ComputeAABB(&box, f.GetBody()->GetTransform(), child);
    if (!broadPhase.GetFatAABB(proxies[child].proxyId).Contains(box)) return false;
  }
  return true;
}

Collider2D::PieceMass MeasureMass(const b2Fixture& f) {
  b2MassData data;
  f.GetMassData(&data);
  return {data.mass, {data.center.x, data.center.y}, data.I};
}

}  // namespace

Collider2D::~Collider2D() {
  if (physics_) Detach();
}

void Collider2D::SetOffset(glm::vec2 offset) {
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetIsTrigger(bool trigger) {
  isTrigger_ = trigger;
  for (b2Fixture* f : fixtures_) f->SetSensor(trigger);
  if (physics_) physics_->GeometryChanged();
}

void Collider2D::SetFriction(float friction) {
  friction_ = friction;
  for (b2Fixture* f : fixtures_) f->SetFriction(friction);
}

void Collider2D::SetBounciness(float bounciness) {
  bounciness_ = bounciness;
  for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness);
}

void Collider2D::ShapeChanged() {
  if (body_) Rebuild(true);
}

void Collider2D::OnEnable() {
  if (physics_) return;
  physics_ = GetWorld().TryGet<Physics2D>();
  if (!physics_) return;
  physics_->Register(*this);
  registered_ = true;
  Attach();
}

void Collider2D::OnDisable() {
  if (physics_) Detach();
}

void Collider2D::OnDestroy() {
  if (physics_) Detach();
}

void Collider2D::OnLayerChanged() {
  for (b2Fixture* f : fixtures_) {
    b2Filter filter = f->GetFilterData();
    filter.categoryBits = static_cast<uint16>(Object().Layer());
    f->SetFilterData(filter);  // refilters the existing contacts at the next step
  }
  if (physics_) physics_->GeometryChanged();
}

void Collider2D::OnParentChanged() {
  if (physics_) Reattach();
}

Rigidbody2D* Collider2D::FindRigidbody() const {
  for (const GameObject* o = &Object(); o; o = o->Parent())
    if (auto* rb = o->GetComponent<Rigidbody2D>()) return rb;
  return nullptr;
}

void Collider2D::Attach() {
  Rigidbody2D* rb = FindRigidbody();
  b2Body* body = rb ? rb->EnsureBody() : nullptr;
  if (body) {
    attached_ = rb;
    body_ = body;
    rb->AttachCollider(*this);
  } else {
    // Static colliders share one body at the origin and keep their pieces in world
    // coordinates: Box2D walks its body list several times a step, and a stage is
    // hundreds of blocks.
    body_ = physics_->StaticBody();
  }
  WatchPlacementWhileStill();
  syncedVersion_ = PlacementVersion();
  Rebuild(true);
}

// A collider on a body is placed relative to the body: the body moving carries it along.
uint64_t Collider2D::PlacementVersion() const {
  const Transform& t = GetTransform();
  return attached_ ? t.VersionRelativeTo(attached_->GetTransform()) : t.WorldVersion();
}

void Collider2D::WatchPlacementWhileStill() {
  if (!physics_ || !body_) return;
  if (attached_ && body_->GetType() != b2_staticBody) {
    StopWatchingPlacement();
    return;
  }
  if (watchingPlacement_) return;
  Object().WatchPlacement();
  watchingPlacement_ = true;
  physics_->SetColliderStatic(*this, true);
}

void Collider2D::StopWatchingPlacement() {
  if (!watchingPlacement_) return;
  Object().UnwatchPlacement();
  watchingPlacement_ = false;
  if (physics_) physics_->SetColliderStatic(*this, false);
}

void Collider2D::Detach() {
  physics_->GeometryChanged();
  DropFixtures();
  StopWatchingPlacement();
  if (attached_) attached_->DetachCollider(*this);
  attached_ = nullptr;
  body_ = nullptr;
  hasPlacement_ = false;
  if (registered_) physics_->Unregister(*this);
  registered_ = false;
  physics_ = nullptr;
}

void Collider2D::Reattach() {
  if (!physics_) return;
  physics_->GeometryChanged();
  physics_->HoldContactsOf(*this);
  DropFixtures();
  StopWatchingPlacement();
  if (attached_) attached_->DetachCollider(*this);
  attached_ = nullptr;
  body_ = nullptr;
  hasPlacement_ = false;
  Attach();
}

const Collider2D::PieceMass* Collider2D::MassOf(const b2Fixture* fixture) const {
  if (fixtureMasses_.size() != fixtures_.size()) return nullptr;
  for (size_t i = 0; i < fixtures_.size(); ++i)
    if (fixtures_[i] == fixture) return &fixtureMasses_[i];
  return nullptr;
}

void Collider2D::ForgetPhysics() {
  StopWatchingPlacement();
  fixtures_.clear();
  fixtureMasses_.clear();
  attached_ = nullptr;
  body_ = nullptr;
  hasPlacement_ = false;
  registered_ = false;
  physics_ = nullptr;
}

void Collider2D::DropFixtures() {
  if (physics_) physics_->GeometryChanged();
  if (physics_ && body_ && body_->GetType() == b2_staticBody && !fixtures_.empty())
    physics_->StaticPiecesChanged();
  if (body_)
    for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
  fixtures_.clear();
  fixtureMasses_.clear();
  if (attached_) attached_->ApplyMass();
}

void Collider2D::SyncFromTransform() {
  if (!body_) return;
  const uint64_t version = PlacementVersion();
  if (version == syncedVersion_) return;
  syncedVersion_ = version;
  // Which body it belongs to is settled where that can change: a reparented object tells
  // every component below it (OnParentChanged), a new body adopts the colliders below it
  // and a body that goes hands its colliders back. Here only the placement is followed.
  Rebuild(false);
}

void Collider2D::Rebuild(bool force) {
  if (!body_) return;
  static const PoseFrame kWorldFrame;
  const Affine2D placement =
      ToPoseFrame(GetTransform(), attached_ ? attached_->TransformPose() : kWorldFrame);
  if (!force && hasPlacement_ && placement.NearlyEquals(builtPlacement_, kPlacementTolerance))
    return;
  builtPlacement_ = placement;
  hasPlacement_ = true;
  shapes_.clear();
  BuildShapes(placement, shapes_);
  // The shared static body cannot be moved to refresh one collider's bounds: a static
  // collider that moves gets new fixtures (its contacts are held across).
  if (!fixtures_.empty() && attached_ && UpdateFixturesInPlace()) return;
  if (!fixtures_.empty()) {
    physics_->HoldContactsOf(*this);
    DropFixtures();
  }
  CreateFixtures();
}

// Same pieces of the same kinds: change the shapes where they are, so that contacts
// carry on (a walker's turn must not begin its contacts anew).
bool Collider2D::UpdateFixturesInPlace() {
  if (fixtures_.size() != shapes_.size()) return false;
  for (size_t i = 0; i < shapes_.size(); ++i) {
    const b2Shape::Type want =
        shapes_[i].kind == Shape2D::Kind::CIRCLE ? b2Shape::e_circle : b2Shape::e_polygon;
    if (fixtures_[i]->GetType() != want) return false;
  }
  for (size_t i = 0; i < shapes_.size(); ++i) {
    const Shape2D& s = shapes_[i];
    b2Shape* shape = fixtures_[i]->GetShape();
    if (s.kind == Shape2D::Kind::CIRCLE) {
      auto* circle = static_cast<b2CircleShape*>(shape);
      circle->m_p.Set(s.center.x, s.center.y);
      circle->m_radius = s.radius;
    } else {
      b2Vec2 points[b2_maxPolygonVertices];
      for (size_t k = 0; k < s.points.size(); ++k) points[k].Set(s.points[k].x, s.points[k].y);
      static_cast<b2PolygonShape*>(shape)->Set(points, static_cast<int32>(s.points.size()));
    }
    if (i < fixtureMasses_.size()) fixtureMasses_[i] = MeasureMass(*fixtures_[i]);
  }
  // A piece that left its fat box must be placed anew in the broad phase, so that it finds
  // its new neighbours at this step: moving the body onto its own pose does that. Inside
  // its box (a foot stepping), the pairs it has are all it can touch.
  const b2BroadPhase& broadPhase = physics_->B2World().GetContactManager().m_broadPhase;
  bool inside = true;
  for (size_t i = 0; i < fixtures_.size() && inside; ++i)
    inside = InsideItsFatBoxes(*fixtures_[i], broadPhase);
  if (!inside) body_->SetTransform(body_->GetPosition(), body_->GetAngle());
  physics_->GeometryChanged();
  if (body_->GetType() == b2_staticBody) physics_->StaticPiecesChanged();
  if (attached_) attached_->ApplyMass();
  return true;
}

void Collider2D::CreateFixtures() {
  physics_->GeometryChanged();
  if (body_->GetType() == b2_staticBody) physics_->StaticPiecesChanged();
  for (const Shape2D& s : shapes_) {
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2FixtureDef def;
    if (s.kind == Shape2D::Kind::CIRCLE) {
      circle.m_p.Set(s.center.x, s.center.y);
      circle.m_radius = s.radius;
      def.shape = &circle;
    } else {
      b2Vec2 points[b2_maxPolygonVertices];
      for (size_t k = 0; k < s.points.size(); ++k) points[k].Set(s.points[k].x, s.points[k].y);
      polygon.Set(points, static_cast<int32>(s.points.size()));
      def.shape = &polygon;
    }
    def.density = 1.0f;
    def.friction = friction_;
    def.restitution = bounciness_;
    def.isSensor = isTrigger_;
    def.filter.categoryBits = static_cast<uint16>(Object().Layer());
    def.filter.maskBits = 0xffff;
    def.filter.groupIndex = 0;
    def.userData.pointer = Physics2D::UserDataOf(*this);
    fixtures_.push_back(body_->CreateFixture(&def));
    if (attached_) fixtureMasses_.push_back(MeasureMass(*fixtures_.back()));  // bodies sum them
  }
  if (attached_) attached_->ApplyMass();
  // Sleeping bodies do not look for new contacts; wake those the new pieces reach, so a
  // block that appears around a resting body is felt at once.
  if (body_->IsEnabled()) {
    WakeDynamicBodies wake(body_);
    for (b2Fixture* f : fixtures_) physics_->B2World().QueryAABB(&wake, f->GetAABB(0));
  }
}

}  // namespace engine
