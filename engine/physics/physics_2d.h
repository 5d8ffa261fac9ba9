#pragma once
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/subsystem.h"
#include "engine/physics/collider_2d.h"  // complete type for RaycastHit2D::collider
#include "engine/physics/handle_table.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class Collider2D;
class Rigidbody2D;
class World;

// The first collider met by a cast. Empty (false) when nothing was met.
struct RaycastHit2D {
  Ref<Collider2D> collider;
  glm::vec2 point{0.0f};     // the point of contact on the collider's surface
  glm::vec2 normal{0.0f};    // surface normal there, pointing back towards the caster
  float distance = 0.0f;     // how far the shape travelled before it met the collider
  float fraction = 0.0f;     // distance / cast distance
  glm::vec2 centroid{0.0f};  // the cast shape's centre at the time of contact

  explicit operator bool() const { return static_cast<bool>(collider); }
};

// 2D physics over Box2D: owns the Box2D world, the 32 x 32 layer collision matrix, the
// queries, and the step with its contact dispatch. Add it to the world before any scene
// with bodies or colliders is built; its PhysicsStep runs once per fixed step.
class Physics2D final : public Subsystem {
 public:
  static constexpr uint32_t kAllLayers = 0xffffffffu;
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  explicit Physics2D(World& world);
  ~Physics2D() override;
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  glm::vec2 Gravity() const;
  void SetGravity(glm::vec2 gravity);

  // Whether colliders on layers a and b touch each other (default: all pairs do).
  // A change applies to existing contacts at the next step.
  void SetLayerCollision(int layerA, int layerB, bool collide);
  bool GetLayerCollision(int layerA, int layerB) const;
  uint32_t LayerCollisionMask(int layer) const;

  // Queries meet triggers too, unless turned off.
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
  bool QueriesHitTriggers() const { return queriesHitTriggers_; }

  // Sweeps a circle from `origin` along `direction` over `distance` and returns the first
  // collider met on a layer of `layerMask`. A collider that already overlaps the circle
  // at the origin is met at distance 0. Ties go to the collider created first.
  RaycastHit2D CircleCast(glm::vec2 origin, float radius, glm::vec2 direction, float distance,
                          uint32_t layerMask = kAllLayers) const;
  // Every collider that overlaps the circle, each once, in creation order. The pointers
  // are valid for the rest of the frame.
  std::vector<Collider2D*> OverlapCircleAll(glm::vec2 center, float radius,
                                            uint32_t layerMask = kAllLayers) const;

  void PhysicsStep(World& world, float dt) override;

  // ---- for tests and diagnostics
  int BodyCount() const;     // bodies of Rigidbody2D components (not the shared static one)
  int ContactCount() const;  // collider pairs touching now

  // ---- used by the components of this room
  b2World& B2World();
  // The one static body at the origin that every collider without a Rigidbody2D is on.
  b2Body* StaticBody();
  void Register(Rigidbody2D& body);
  void Unregister(Rigidbody2D& body);
  void Register(Collider2D& collider);
  void Unregister(Collider2D& collider);
  // A static collider is looked at before a step only when something it watches moved.
  void SetColliderStatic(const Collider2D& collider, bool isStatic);
  // So is a static body; the step after it turns static looks at every body and collider.
  void SetBodyStatic(const Rigidbody2D& body, bool isStatic);
  // The collider's fixtures are about to be destroyed and made anew: its touching pairs
  // survive until the next step shows whether they still touch.
  void HoldContactsOf(const Collider2D& collider);
  World& GetWorld() const { return world_; }
  // Every change to what a query can meet (a fixture made, destroyed, reshaped, refiltered
  // or made a trigger, a body moved, enabled, disabled or retyped, a step) is announced
  // here: a query's answer is kept only while nothing has changed.
  void GeometryChanged() { ++geometryVersion_; }
  // A fixture made on, reshaped on or taken off a static body, or a static body moved,
  // switched on or off, or retyped (the steps never move one).
  void StaticPiecesChanged() { ++staticPiecesVersion_; }
  // What a fixture's or body's user data holds, and the handle it names: the component
  // of a registered body or collider, none for anything else.
  static uintptr_t UserDataOf(const Component& component) {
    return HandleTable::UserData(component.GetHandle());
  }
  Handle HandleOfUserData(uintptr_t userData) const { return handles_.Find(userData); }

 private:
  struct Impl;
  void SyncBeforeStep();
  void WriteBackAfterStep();
  void DispatchContacts();
  void RefilterLayers(uint32_t layers);
  // The layers that have fixtures on bodies that are not static (anything the steps move).
  uint32_t MovingLayers() const;

  World& world_;
  std::unique_ptr<Impl> impl_;
  std::array<uint32_t, 32> matrix_;
  bool queriesHitTriggers_ = true;
  uint64_t geometryVersion_ = 0;
  uint64_t staticPiecesVersion_ = 0;
  b2Body* staticBody_ = nullptr;
  HandleTable handles_;  // every registered body and collider
  std::vector<Rigidbody2D*> bodies_;
  std::vector<uint8_t> bodyIsStatic_;       // beside bodies_
  std::vector<Rigidbody2D*> movingBodies_;  // those not static, in the order of bodies_
  std::vector<Collider2D*> colliders_;
  std::vector<uint8_t> colliderIsStatic_;     // beside colliders_
  std::vector<Collider2D*> movingColliders_;  // those not static, in the order of colliders_
  uint64_t staticPlacementSeen_ = 0;          // the watched-placement clock at the last sync
};

}  // namespace engine
