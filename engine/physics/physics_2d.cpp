#include "engine/physics/physics_2d.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

namespace {

// Gap below which a swept circle counts as touching: the sweep stops there.
constexpr float kTouchTolerance = 1e-4f;
constexpr int kMaxSweepIterations = 32;

Handle HandleOf(const Physics2D& physics, const b2Fixture* f) {
  return physics.HandleOfUserData(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
int LayerOf(const b2Fixture* f) {
  return f->GetFilterData().categoryBits;
}

// Radius of the collider's true surface around its core (Box2D's polygon skin is not
// part of the collider as the game sees it).
float SurfaceRadius(const b2Fixture& f) {
  return f.GetType() == b2Shape::e_circle ? f.GetShape()->m_radius : 0.0f;
}

class CollectFixtures final : public b2QueryCallback {
 public:
  CollectFixtures(uint32_t mask, bool triggers, std::vector<b2Fixture*>& out)
      : mask_(mask), triggers_(triggers), out_(out) {}
  bool ReportFixture(b2Fixture* f) override {
    if ((mask_ & LayerTable::Bit(LayerOf(f))) == 0) return true;
    if (f->IsSensor() && !triggers_) return true;
    out_.push_back(f);
    return true;
  }

 private:
  uint32_t mask_;
  bool triggers_;
  std::vector<b2Fixture*>& out_;
};

struct Sweep {
  float t = 0.0f;
  b2Vec2 point{0.0f, 0.0f};
  b2Vec2 normal{0.0f, 0.0f};
};

// How a sweep ended: met the fixture (at `t`), went past the cast's distance (at `t`, the
// first step beyond it), or turned out to never close in.
enum class SweepEnd { MET, PAST, AWAY };

// The nearest point of a fixture's core shape (a circle's centre, a polygon without its
// skin) to a point, and how far it is: zero inside a polygon, where the nearest point is
// the point itself. Circles and polygons are measured directly; any other shape goes to
// Box2D's general distance routine.
class NearestOnFixture {
 public:
  explicit NearestOnFixture(const b2Fixture& f)
      : shape_(*f.GetShape()), xf_(f.GetBody()->GetTransform()) {}

  float Measure(b2Vec2 p, b2Vec2& nearest) {
    if (shape_.GetType() == b2Shape::e_circle) {
      nearest = b2Mul(xf_, static_cast<const b2CircleShape&>(shape_).m_p);
      return (p - nearest).Length();
    }
    if (shape_.GetType() == b2Shape::e_polygon)
      return ToPolygon(static_cast<const b2PolygonShape&>(shape_), p, nearest);
    b2CircleShape point;
    point.m_radius = 0.0f;
    b2DistanceInput input;
    input.proxyA.Set(&shape_, 0);
    input.proxyB.Set(&point, 0);
    input.transformA = xf_;
    input.transformB.Set(p, 0.0f);
    input.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput result;
    b2Distance(&result, &cache, &input);
    nearest = result.pointA;
    return result.distance;
  }

 private:
  float ToPolygon(const b2PolygonShape& polygon, b2Vec2 p, b2Vec2& nearest) const {
    const b2Vec2 local = b2MulT(xf_, p);
    const int32 n = polygon.m_count;
    bool inside = true;
    for (int32 i = 0; i < n && inside; ++i)
      inside = b2Dot(polygon.m_normals[i], local - polygon.m_vertices[i]) <= 0.0f;
    if (inside) {
      nearest = p;
      return 0.0f;
    }
    float best = b2_maxFloat;
    b2Vec2 bestPoint = polygon.m_vertices[0];
    for (int32 i = 0; i < n; ++i) {
      const b2Vec2 a = polygon.m_vertices[i];
      const b2Vec2 edge = polygon.m_vertices[i + 1 < n ? i + 1 : 0] - a;
      const float lengthSq = b2Dot(edge, edge);
      float u = lengthSq > 0.0f ? b2Dot(local - a, edge) / lengthSq : 0.0f;
      u = b2Clamp(u, 0.0f, 1.0f);
      const b2Vec2 q = a + u * edge;
      const float d = b2DistanceSquared(local, q);
      if (d < best) {
        best = d;
        bestPoint = q;
      }
    }
    nearest = b2Mul(xf_, bestPoint);
    return (p - nearest).Length();
  }

  const b2Shape& shape_;
  const b2Transform xf_;
};

// Conservative advancement of a circle against one fixture: each step moves the circle
// up to the plane that separates it from the shape, which never passes the surface.
// The steps do not depend on the cast's distance, which only says where to give up.
SweepEnd SweepCircle(const b2Fixture& f, b2Vec2 origin, float radius, b2Vec2 dir, float maxDistance,
                     Sweep& out) {
  NearestOnFixture shape(f);
  const float surface = SurfaceRadius(f);
  float t = 0.0f;
  for (int i = 0; i < kMaxSweepIterations; ++i) {
    const b2Vec2 center = origin + t * dir;
    b2Vec2 nearest;
    const float distance = shape.Measure(center, nearest);
    const float gap = distance - radius - surface;
    b2Vec2 n = center - nearest;  // from the shape towards the circle's centre
    const float len = n.Length();
    if (len > 0.0f) n *= 1.0f / len;
    if (gap <= kTouchTolerance) {
      out.t = t;
      if (t == 0.0f || len == 0.0f) {
        // Met where it starts: the normal faces the cast, as if hit head-on.
        out.normal = -dir;
        out.point = len > 0.0f ? nearest + surface * n : center;
        if (dir.LengthSquared() == 0.0f) out.normal = len > 0.0f ? n : b2Vec2(0.0f, 1.0f);
      } else {
        out.normal = n;
        out.point = nearest + surface * n;
      }
      return SweepEnd::MET;
    }
    const float approach = -b2Dot(dir, n);
    if (approach <= 1e-6f) return SweepEnd::AWAY;  // moving along or away from the separating plane
    t += gap / approach;
    if (t > maxDistance) {
      out.t = t;
      return SweepEnd::PAST;
    }
  }
  // Still closing in after many steps (a grazing approach): it is met where we stopped.
  out.t = t;
  const b2Vec2 center = origin + t * dir;
  b2Vec2 nearest;
  shape.Measure(center, nearest);
  b2Vec2 n = center - nearest;
  if (n.Normalize() == 0.0f) n = -dir;
  out.normal = n;
  out.point = nearest + surface * n;
  return SweepEnd::MET;
}

// How far a circle cast must travel at least before a sweep against the fixture can end
// in a meeting: the fixture's nearest point along the cast, less the circle's and the
// fixture's radii and a margin for rounding. Every meeting a sweep reports lies at or past
// it: one within the touch tolerance does by its definition, and one that gives up
// after many steps has already taken a first step of the whole gap at the start, which is
// no shorter. Shapes other than circles and polygons get no bound.
float SweepLowerBound(const b2Fixture& f, b2Vec2 origin, float radius, b2Vec2 dir) {
  const b2Shape& shape = *f.GetShape();
  const b2Transform& xf = f.GetBody()->GetTransform();
  const float reach = dir.x * (xf.p.x - origin.x) + dir.y * (xf.p.y - origin.y);
  float nearest;
  if (shape.GetType() == b2Shape::e_circle) {
    const auto& circle = static_cast<const b2CircleShape&>(shape);
    nearest = b2Dot(b2Mul(xf.q, circle.m_p), dir) - circle.m_radius;
  } else if (shape.GetType() == b2Shape::e_polygon) {
    const auto& polygon = static_cast<const b2PolygonShape&>(shape);
    const b2Vec2 localDir = b2MulT(xf.q, dir);
    nearest = b2Dot(polygon.m_vertices[0], localDir);
    for (int32 i = 1; i < polygon.m_count; ++i)
      nearest = std::min(nearest, b2Dot(polygon.m_vertices[i], localDir));
  } else {
    return -b2_maxFloat;
  }
  const float scale =
      1.0f + std::max({std::abs(origin.x), std::abs(origin.y), std::abs(xf.p.x), std::abs(xf.p.y)});
  const float bound = reach + nearest - radius - (2.0f * kTouchTolerance + 1e-5f * scale);
  return bound >= -b2_maxFloat ? bound : -b2_maxFloat;  // no NaN into the ordering
}

// A fixture to sweep: its lower bound, and where the broad phase listed it.
struct CastCandidate {
  float bound;
  size_t index;
  b2Fixture* fixture;
};

// The last circle cast, so that a shorter cast along the same line through an unchanged
// world (the walkers' three ground probes, one after another) needs no sweeping: the
// nearest fixture met within the shorter distance is the one the longer cast found, if it
// was met that soon, and there is none otherwise. A sweep's steps do not depend on the
// cast's length, which only says where to give up.
struct CastMemo {
  bool valid = false;
  uint64_t geometryVersion = 0;
  b2Vec2 origin{0.0f, 0.0f};
  b2Vec2 dir{0.0f, 0.0f};
  float radius = 0.0f;
  float distance = 0.0f;
  uint32_t layerMask = 0;
  bool hitTriggers = false;
  Collider2D* best = nullptr;
  Sweep sweep;

  bool Covers(uint64_t version, b2Vec2 o, b2Vec2 d, float r, float length, uint32_t mask,
              bool triggers) const {
    return valid && version == geometryVersion && Same(o, origin) && Same(d, dir) &&
           Same(r, radius) && length <= distance && mask == layerMask && triggers == hitTriggers;
  }

 private:
  static bool Same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
  static bool Same(b2Vec2 a, b2Vec2 b) { return Same(a.x, b.x) && Same(a.y, b.y); }
};

// Fixtures on static bodies gathered around recent casts, so that a walker's
// cast at the next step, a little further on, need not walk the broad-phase tree again
// (a stage is hundreds of blocks, and a walk visits dozens of its nodes). An entry answers
// for any box inside the wider box it was gathered over, while no static piece has been
// made, reshaped, moved or taken away since; then each piece's own box, exact for a piece
// that does not move, picks those that reach into the cast's box.
class StaticNeighbourhoods {
 public:
  // Appends the static fixtures on the masked layers whose own boxes overlap `box`.
  void Collect(const b2World& world, uint64_t version, const b2AABB& box, uint32_t layerMask,
               bool triggers, std::vector<b2Fixture*>& out) {
    for (const Piece& piece : pieces_[Around(world, version, box)]) {
      if (!b2TestOverlap(piece.box, box)) continue;
      b2Fixture* f = piece.fixture;
      if ((layerMask & LayerTable::Bit(LayerOf(f))) == 0) continue;
      if (f->IsSensor() && !triggers) continue;
      out.push_back(f);
    }
  }

 private:
  static constexpr float kMargin = 0.5f;  // a walker crosses that in a third of a second
  static constexpr size_t kEntries = 32;
  // A static fixture with its own box kept beside it (read first, without visiting the
  // fixture): exact for one piece, which never moves; a fixture of several pieces gets a
  // box that holds everything.
  struct Piece {
    b2AABB box;
    b2Fixture* fixture;
  };
  struct Gather final : b2QueryCallback {
    std::vector<Piece>& out;
    explicit Gather(std::vector<Piece>& o) : out(o) {}
    bool ReportFixture(b2Fixture* f) override {
      if (f->GetBody()->GetType() != b2_staticBody) return true;
      b2AABB box;
      box.lowerBound.Set(-b2_maxFloat, -b2_maxFloat);
      box.upperBound.Set(b2_maxFloat, b2_maxFloat);
      // Measured from the shape as it is: one reshaped where it lay keeps its old box in
      // the broad phase.
      const b2Shape::Type type = f->GetType();
      if (type == b2Shape::e_polygon || type == b2Shape::e_circle)
        f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
      out.push_back({box, f});
      return true;
    }
  };

  // The entry whose wide box holds `box`, gathered anew when there is none. A new one
  // takes the place of an entry whose box overlaps (most likely the same caller's, left
  // behind), else of the one unused longest once there are enough.
  size_t Around(const b2World& world, uint64_t version, const b2AABB& box) {
    if (version != version_) {
      wide_.clear();
      pieces_.clear();
      lastUse_.clear();
      version_ = version;
    }
    ++clock_;
    for (size_t i = 0; i < wide_.size(); ++i)
      if (wide_[i].Contains(box)) {
        lastUse_[i] = clock_;
        return i;
      }
    size_t slot = wide_.size();
    for (size_t i = 0; i < wide_.size() && slot == wide_.size(); ++i)
      if (b2TestOverlap(wide_[i], box)) slot = i;
    if (slot == wide_.size() && slot == kEntries)
      slot = size_t(std::min_element(lastUse_.begin(), lastUse_.end()) - lastUse_.begin());
    if (slot == wide_.size()) {
      wide_.emplace_back();
      pieces_.emplace_back();
      lastUse_.push_back(0);
    }
    wide_[slot].lowerBound = box.lowerBound - b2Vec2(kMargin, kMargin);
    wide_[slot].upperBound = box.upperBound + b2Vec2(kMargin, kMargin);
    lastUse_[slot] = clock_;
    pieces_[slot].clear();
    Gather gather(pieces_[slot]);
    world.QueryAABB(&gather, wide_[slot]);
    return slot;
  }

  uint64_t version_ = ~uint64_t(0);
  // One per entry, side by side: the wide boxes are what each lookup runs through.
  std::vector<b2AABB> wide_;
  std::vector<std::vector<Piece>> pieces_;
  std::vector<uint64_t> lastUse_;
  uint64_t clock_ = 0;
};

}  // namespace

// ---------------------------------------------------------------------------------------

struct Physics2D::Impl final : public b2ContactFilter, public b2ContactListener {
  // One touching pair of colliders. Colliders with several pieces touch through several
  // Box2D contacts; the pair lasts while any of them touches.
  struct Pair {
    Handle a, b;
    uint64_t sequenceA = 0, sequenceB = 0;
    int touching = 0;
    bool fresh = true;  // began since the last dispatch
    bool held = false;  // its fixtures are being rebuilt; the next step decides
  };
  using Key = std::pair<uint64_t, uint64_t>;

  Impl(Physics2D& owner) : owner(owner), world(b2Vec2(0.0f, -9.81f)) {
    world.SetContactFilter(this);
    world.SetContactListener(this);
  }

  static Key KeyOf(Handle a, Handle b) {
    uint64_t pa = a.Packed(), pb = b.Packed();
    return pa < pb ? Key{pa, pb} : Key{pb, pa};
  }

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    return (owner.matrix_[LayerOf(a)] & LayerTable::Bit(LayerOf(b))) != 0;
  }

  // The listener only records; the hooks run after the step, with the world unlocked.
  void BeginContact(b2Contact* contact) override {
    const Handle ha = HandleOf(owner, contact->GetFixtureA()),
                 hb = HandleOf(owner, contact->GetFixtureB());
    if (ha == hb) return;
    auto [it, inserted] = pairs.try_emplace(KeyOf(ha, hb));
    Pair& p = it->second;
    if (inserted) {
      p.a = ha;
      p.b = hb;
      Component* ca = owner.world_.LookupComponent(ha);
      Component* cb = owner.world_.LookupComponent(hb);
      p.sequenceA = ca ? ca->CreationSequence() : 0;
      p.sequenceB = cb ? cb->CreationSequence() : 0;
    }
    p.held = false;
    ++p.touching;
  }

  void EndContact(b2Contact* contact) override {
    const Handle ha = HandleOf(owner, contact->GetFixtureA()),
                 hb = HandleOf(owner, contact->GetFixtureB());
    auto it = pairs.find(KeyOf(ha, hb));
    if (it == pairs.end()) return;
    Pair& p = it->second;
    if (p.touching > 0) --p.touching;
    if (p.touching == 0 && !p.fresh && !p.held) pairs.erase(it);
  }

  Physics2D& owner;
  b2World world;
  std::map<Key, Pair> pairs;
  std::vector<b2Fixture*> scratch;
  std::vector<CastCandidate> castOrder;
  CastMemo lastCast;
  StaticNeighbourhoods statics;
  uint64_t movingLayersVersion = ~uint64_t(0);
  uint32_t movingLayers = 0;
};

// ---------------------------------------------------------------------------------------

Physics2D::Physics2D(World& world) : world_(world), impl_(std::make_unique<Impl>(*this)) {
  matrix_.fill(kAllLayers);
  // Discrete collision, as a game engine's bodies have by default: nothing here moves a
  // block's width in one step (a falling walker covers a third of one), so Box2D's
  // time-of-impact pass would find nothing to do.
  impl_->world.SetContinuousPhysics(false);
}

Physics2D::~Physics2D() {
  // Components that outlive the physics give up their bodies here, before the b2World
  // goes; nothing is reported any more.
  impl_->world.SetContactListener(nullptr);
  std::vector<Collider2D*> colliders = colliders_;
  for (Collider2D* c : colliders) c->ForgetPhysics();
  std::vector<Rigidbody2D*> bodies = bodies_;
  for (Rigidbody2D* rb : bodies) rb->ForgetPhysics();
  colliders_.clear();
  colliderIsStatic_.clear();
  movingColliders_.clear();
  bodies_.clear();
  bodyIsStatic_.clear();
  movingBodies_.clear();
  for (b2Body* b = impl_->world.GetBodyList(); b;) {
    b2Body* next = b->GetNext();
    impl_->world.DestroyBody(b);
    b = next;
  }
}

b2World& Physics2D::B2World() {
  return impl_->world;
}

b2Body* Physics2D::StaticBody() {
  if (!staticBody_) {
    b2BodyDef def;
    def.type = b2_staticBody;
    staticBody_ = impl_->world.CreateBody(&def);
  }
  return staticBody_;
}

glm::vec2 Physics2D::Gravity() const {
  const b2Vec2 g = impl_->world.GetGravity();
  return {g.x, g.y};
}

void Physics2D::SetGravity(glm::vec2 gravity) {
  impl_->world.SetGravity(b2Vec2(gravity.x, gravity.y));
}

void Physics2D::SetLayerCollision(int layerA, int layerB, bool collide) {
  if (layerA < 0 || layerA >= LayerTable::kCount || layerB < 0 || layerB >= LayerTable::kCount)
    return;
  if (collide) {
    matrix_[layerA] |= LayerTable::Bit(layerB);
    matrix_[layerB] |= LayerTable::Bit(layerA);
  } else {
    matrix_[layerA] &= ~LayerTable::Bit(layerB);
    matrix_[layerB] &= ~LayerTable::Bit(layerA);
  }
  RefilterLayers(LayerTable::Bit(layerA) | LayerTable::Bit(layerB));
}

bool Physics2D::GetLayerCollision(int layerA, int layerB) const {
  if (layerA < 0 || layerA >= LayerTable::kCount || layerB < 0 || layerB >= LayerTable::kCount)
    return false;
  return (matrix_[layerA] & LayerTable::Bit(layerB)) != 0;
}

uint32_t Physics2D::LayerCollisionMask(int layer) const {
  return layer >= 0 && layer < LayerTable::kCount ? matrix_[layer] : 0u;
}

void Physics2D::RefilterLayers(uint32_t layers) {
  for (Collider2D* c : colliders_)
    for (b2Fixture* f : c->Fixtures())
      if (layers & LayerTable::Bit(LayerOf(f))) f->Refilter();
  GeometryChanged();
}

void Physics2D::Register(Rigidbody2D& body) {
  bodies_.push_back(&body);
  bodyIsStatic_.push_back(0);
  movingBodies_.push_back(&body);
  handles_.Add(body.GetHandle());
}
void Physics2D::Unregister(Rigidbody2D& body) {
  auto it = std::find(bodies_.begin(), bodies_.end(), &body);
  if (it == bodies_.end()) return;
  handles_.Remove(body.GetHandle());
  bodyIsStatic_.erase(bodyIsStatic_.begin() + (it - bodies_.begin()));
  bodies_.erase(it);
  movingBodies_.erase(std::remove(movingBodies_.begin(), movingBodies_.end(), &body),
                      movingBodies_.end());
}

void Physics2D::SetBodyStatic(const Rigidbody2D& body, bool isStatic) {
  auto it = std::find(bodies_.begin(), bodies_.end(), &body);
  if (it == bodies_.end()) return;
  uint8_t& flag = bodyIsStatic_[size_t(it - bodies_.begin())];
  if (flag == (isStatic ? 1 : 0)) return;
  flag = isStatic ? 1 : 0;
  movingBodies_.clear();
  for (size_t i = 0; i < bodies_.size(); ++i)
    if (!bodyIsStatic_[i]) movingBodies_.push_back(bodies_[i]);
  // It may have been moved before it was watched.
  if (isStatic) staticPlacementSeen_ = 0;
}
void Physics2D::Register(Collider2D& collider) {
  handles_.Add(collider.GetHandle());
  colliders_.push_back(&collider);
  colliderIsStatic_.push_back(0);
  movingColliders_.push_back(&collider);
}

void Physics2D::Unregister(Collider2D& collider) {
  auto it = std::find(colliders_.begin(), colliders_.end(), &collider);
  if (it == colliders_.end()) return;
  handles_.Remove(collider.GetHandle());
  colliderIsStatic_.erase(colliderIsStatic_.begin() + (it - colliders_.begin()));
  colliders_.erase(it);
  movingColliders_.erase(std::remove(movingColliders_.begin(), movingColliders_.end(), &collider),
                         movingColliders_.end());
}

void Physics2D::SetColliderStatic(const Collider2D& collider, bool isStatic) {
  auto it = std::find(colliders_.begin(), colliders_.end(), &collider);
  if (it == colliders_.end()) return;
  colliderIsStatic_[size_t(it - colliders_.begin())] = isStatic ? 1 : 0;
  // The moving ones in the order they came, as the full list has them.
  movingColliders_.clear();
  for (size_t i = 0; i < colliders_.size(); ++i)
    if (!colliderIsStatic_[i]) movingColliders_.push_back(colliders_[i]);
}

void Physics2D::HoldContactsOf(const Collider2D& collider) {
  const Handle h = collider.GetHandle();
  for (auto& [key, pair] : impl_->pairs)
    if (pair.a == h || pair.b == h) pair.held = true;
}

int Physics2D::BodyCount() const {
  return impl_->world.GetBodyCount() - (staticBody_ ? 1 : 0);
}

int Physics2D::ContactCount() const {
  int n = 0;
  for (auto& [key, pair] : impl_->pairs)
    if (pair.touching > 0) ++n;
  return n;
}

// ---------------------------------------------------------------------------------------

RaycastHit2D Physics2D::CircleCast(glm::vec2 origin, float radius, glm::vec2 direction,
                                   float distance, uint32_t layerMask) const {
  RaycastHit2D hit;
  if (!(radius > 0.0f) || !std::isfinite(origin.x) || !std::isfinite(origin.y)) return hit;
  b2Vec2 dir(direction.x, direction.y);
  if (dir.Normalize() == 0.0f || !(distance > 0.0f)) {
    dir.SetZero();
    distance = 0.0f;
  }
  const b2Vec2 start(origin.x, origin.y);
  const b2Vec2 end = start + distance * dir;
  b2AABB box;
  const float pad = radius + kTouchTolerance;
  box.lowerBound.Set(std::min(start.x, end.x) - pad, std::min(start.y, end.y) - pad);
  box.upperBound.Set(std::max(start.x, end.x) + pad, std::max(start.y, end.y) + pad);

  CastMemo& memo = impl_->lastCast;
  Collider2D* best = nullptr;
  Sweep bestSweep;
  if (memo.Covers(geometryVersion_, start, dir, radius, distance, layerMask, queriesHitTriggers_) &&
      !(memo.best && memo.best->Object().IsRemoved())) {
    if (memo.best && memo.sweep.t <= distance) {
      best = memo.best;
      bestSweep = memo.sweep;
    }
  } else {
    std::vector<b2Fixture*>& candidates = impl_->scratch;
    candidates.clear();
    if ((layerMask & MovingLayers()) == 0) {  // only the static pieces can be met
      impl_->statics.Collect(impl_->world, staticPiecesVersion_, box, layerMask,
                             queriesHitTriggers_, candidates);
    } else {
      CollectFixtures collect(layerMask, queriesHitTriggers_, candidates);
      impl_->world.QueryAABB(&collect, box);
    }
    // The nearest first, then the rest: once a meeting is found, a fixture that cannot be
    // met that soon cannot be the answer. The answer is the earliest meeting, a tie going
    // to the collider created first and then to the piece found first, so the order the
    // fixtures are swept in does not change it.
    std::vector<CastCandidate>& order = impl_->castOrder;
    order.clear();
    size_t nearest = 0;
    for (size_t i = 0; i < candidates.size(); ++i) {
      order.push_back({SweepLowerBound(*candidates[i], start, radius, dir), i, candidates[i]});
      if (order[i].bound < order[nearest].bound) nearest = i;
    }
    size_t bestIndex = 0;
    auto consider = [&](const CastCandidate& c) {
      if (best && c.bound > bestSweep.t) return;
      Sweep sweep;
      if (SweepCircle(*c.fixture, start, radius, dir, distance, sweep) != SweepEnd::MET) return;
      if (best && sweep.t > bestSweep.t) return;
      auto* collider = static_cast<Collider2D*>(world_.LookupComponent(HandleOf(*this, c.fixture)));
      if (!collider || collider->Object().IsRemoved()) return;  // removal is due this frame
      if (best && sweep.t == bestSweep.t &&
          (collider->CreationSequence() > best->CreationSequence() ||
           (collider->CreationSequence() == best->CreationSequence() && c.index > bestIndex)))
        return;
      best = collider;
      bestSweep = sweep;
      bestIndex = c.index;
    };
    if (!order.empty()) consider(order[nearest]);
    for (size_t i = 0; i < order.size(); ++i)
      if (i != nearest) consider(order[i]);
    memo = CastMemo{true,      geometryVersion_,    start, dir,      radius, distance,
                    layerMask, queriesHitTriggers_, best,  bestSweep};
  }
  if (!best) return hit;
  hit.collider = best;
  hit.point = {bestSweep.point.x, bestSweep.point.y};
  hit.normal = {bestSweep.normal.x, bestSweep.normal.y};
  hit.distance = bestSweep.t;
  hit.fraction = distance > 0.0f ? bestSweep.t / distance : 0.0f;
  hit.centroid = origin + glm::vec2(dir.x, dir.y) * bestSweep.t;
  return hit;
}

uint32_t Physics2D::MovingLayers() const {
  if (impl_->movingLayersVersion != geometryVersion_) {
    uint32_t layers = 0;
    for (const Rigidbody2D* rb : movingBodies_) {
      const b2Body* b = rb->Body();
      if (!b) continue;
      for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
        layers |= LayerTable::Bit(LayerOf(f));
    }
    impl_->movingLayers = layers;
    impl_->movingLayersVersion = geometryVersion_;
  }
  return impl_->movingLayers;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(glm::vec2 center, float radius,
                                                     uint32_t layerMask) const {
  std::vector<Collider2D*> found;
  if (!(radius >= 0.0f) || !std::isfinite(center.x) || !std::isfinite(center.y)) return found;
  b2AABB box;
  box.lowerBound.Set(center.x - radius - kTouchTolerance, center.y - radius - kTouchTolerance);
  box.upperBound.Set(center.x + radius + kTouchTolerance, center.y + radius + kTouchTolerance);
  std::vector<b2Fixture*>& candidates = impl_->scratch;
  candidates.clear();
  CollectFixtures collect(layerMask, queriesHitTriggers_, candidates);
  impl_->world.QueryAABB(&collect, box);

  for (b2Fixture* f : candidates) {
    b2Vec2 nearest;
    const float distance = NearestOnFixture(*f).Measure(b2Vec2(center.x, center.y), nearest);
    if (distance - radius - SurfaceRadius(*f) > kTouchTolerance) continue;
    auto* c = static_cast<Collider2D*>(world_.LookupComponent(HandleOf(*this, f)));
    if (c && !c->Object().IsRemoved()) found.push_back(c);
  }
  std::sort(found.begin(), found.end(), [](Collider2D* a, Collider2D* b) {
    return a->CreationSequence() < b->CreationSequence();
  });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

// ---------------------------------------------------------------------------------------

void Physics2D::PhysicsStep(World& /*world*/, float dt) {
  SyncBeforeStep();
  impl_->world.Step(dt, kVelocityIterations, kPositionIterations);
  GeometryChanged();
  WriteBackAfterStep();
  DispatchContacts();
}

void Physics2D::SyncBeforeStep() {
  // Static bodies and colliders watch their objects' placement: while nothing watched has
  // moved, none of them needs looking at (a stage is hundreds of blocks). The others are
  // looked at in the same order as the whole lists have them.
  const uint64_t placement = Transform::WatchedPlacementClock();
  const bool staticMoved = placement != staticPlacementSeen_;
  staticPlacementSeen_ = placement;
  // Bodies first: a collider's placement is measured from its body's pose.
  const std::vector<Rigidbody2D*>& bodiesDue = staticMoved ? bodies_ : movingBodies_;
  for (size_t i = 0; i < bodiesDue.size(); ++i) bodiesDue[i]->SyncFromTransform(false);
  const std::vector<Collider2D*>& due = staticMoved ? colliders_ : movingColliders_;
  for (size_t i = 0; i < due.size(); ++i) due[i]->SyncFromTransform();
}

void Physics2D::WriteBackAfterStep() {
  // A static body has nothing to write back.
  for (size_t i = 0; i < movingBodies_.size(); ++i) movingBodies_[i]->WriteBackToTransform();
}

void Physics2D::DispatchContacts() {
  enum class Kind { ENTER, STAY, TRIGGER_ENTER };
  struct Event {
    Handle first, second;
    uint64_t order1, order2;
    Kind kind;
  };
  std::vector<Event> events;
  auto& pairs = impl_->pairs;
  for (auto it = pairs.begin(); it != pairs.end();) {
    Impl::Pair& p = it->second;
    if (p.touching == 0 && !p.fresh) {  // held through a rebuild and no longer touching
      it = pairs.erase(it);
      continue;
    }
    auto* ca = static_cast<Collider2D*>(world_.LookupComponent(p.a));
    auto* cb = static_cast<Collider2D*>(world_.LookupComponent(p.b));
    if (ca && cb) {
      const bool trigger = ca->IsTrigger() || cb->IsTrigger();
      const bool aFirst = p.sequenceA <= p.sequenceB;
      Event e{aFirst ? p.a : p.b, aFirst ? p.b : p.a, std::min(p.sequenceA, p.sequenceB),
              std::max(p.sequenceA, p.sequenceB), Kind::STAY};
      if (trigger) {
        if (p.fresh) {
          e.kind = Kind::TRIGGER_ENTER;
          events.push_back(e);
        }
      } else {
        e.kind = p.fresh ? Kind::ENTER : Kind::STAY;
        events.push_back(e);
      }
    }
    p.fresh = false;
    p.held = false;
    if (p.touching == 0)
      it = pairs.erase(it);
    else
      ++it;
  }
  std::sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
    return x.order1 != y.order1 ? x.order1 < y.order1 : x.order2 < y.order2;
  });

  // Hooks may create, remove, move or hide objects; every send checks both sides again.
  auto live = [this](Handle h) -> Collider2D* {
    auto* c = static_cast<Collider2D*>(world_.LookupComponent(h));
    if (!c || !c->IsActiveAndEnabled() || c->Object().IsRemoved()) return nullptr;
    return c;
  };
  auto send = [this](Kind kind, GameObject& self, GameObject& other) {
    switch (kind) {
      case Kind::ENTER:
        world_.SendCollisionEnter(self, other);
        break;
      case Kind::STAY:
        world_.SendCollisionStay(self, other);
        break;
      case Kind::TRIGGER_ENTER:
        world_.SendTriggerEnter(self, other);
        break;
    }
  };
  for (const Event& e : events) {
    Collider2D* c1 = live(e.first);
    Collider2D* c2 = live(e.second);
    if (!c1 || !c2) continue;
    send(e.kind, c1->Object(), c2->Object());
    c1 = live(e.first);
    c2 = live(e.second);
    if (!c1 || !c2) continue;
    send(e.kind, c2->Object(), c1->Object());
  }
}

}  // namespace engine
