/*
 * Builds small scenes, advances them in fixed steps of 0.02 seconds and checks how bodies,
 * transforms and colliders keep in line with each other. Changes made to a transform from code
 * reach the physics side with the next step, and the simulated pose is written back to the
 * transform afterwards. Colliders belong to the nearest body at or above them, and the tests move,
 * reparent, disable and destroy objects to see that this link follows. Overlap queries with small
 * circles show where a shape really is.
 */
#include <cmath>
#include <string>

#include "tests/engine/physics/physics_fixture.h"
#include "tests/support/test_names.h"

namespace physics_test {
namespace {

using engine::GameObject;
using engine::Rigidbody2D;

// Pushes its body once, at its first physics step.
class PushOnce : public engine::Component {
 public:
  explicit PushOnce(glm::vec2 inputForce) : force_(inputForce) {}
  void FixedUpdate() override {
    // Without this guard the force would be added at each step, and the velocity would go on
    // growing where the table test expects it to stay.
    if (done_) return;
    done_ = true;
    // The body has to be on the same object by the first step, since the pointer is used right
    // away.
    Object().GetComponent<Rigidbody2D>()->AddForce(force_);
  }

 private:
  glm::vec2 force_;
  bool done_ = false;
};

class BodyTest : public PhysicsTest {
 protected:
  // Gives a dynamic body without gravity, so that what it does comes from the forces and
  // velocities a test sets. Tests that need a fall add Rigidbody2D themselves.
  Rigidbody2D* FreeBody(GameObject* o) {
    auto* body = o->AddComponent<Rigidbody2D>();
    body->SetGravityScale(0.0f);
    return body;
  }
};

// One row of the push table. The mass must not be 0, because the expected velocity is divided by
// it.
struct ForceCase {
  float mass;
  glm::vec2 force;
  glm::vec2 colliderSize;  // the mass does not depend on it
};

class ForceTable : public BodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceTable, ForceChangesVelocityByForceTimesStepOverMassOnce) {
  const ForceCase c = GetParam();
  GameObject* piece = Object("Piece", {0.0f, 0.0f});
  Rigidbody2D* body = FreeBody(piece);
  body->SetMass(c.mass);
  // The collider comes after SetMass on purpose: adding a shape must not replace the mass that was
  // chosen.
  piece->AddComponent<engine::BoxCollider2D>(c.colliderSize);
  piece->AddComponent<PushOnce>(c.force);
  // A force acts for one step of 0.02 seconds. Mass 2 pushed by (10, -4) gets 10 * 0.02 / 2 = 0.1
  // across and -0.04 up.
  const glm::vec2 expected = c.force * 0.02f / c.mass;
  Steps(1);
  // The tolerance grows with the expected value, as float rounding does: for the velocity 30 of
  // the heaviest case it is 0.003, while below 1 it stays at 0.0001.
  EXPECT_NEAR(body->Velocity().x, expected.x, 1e-4f * std::max(1.0f, std::fabs(expected.x)));
  EXPECT_NEAR(body->Velocity().y, expected.y, 1e-4f * std::max(1.0f, std::fabs(expected.y)));
  Steps(3);  // not applied again
  EXPECT_NEAR(body->Velocity().x, expected.x, 1e-4f * std::max(1.0f, std::fabs(expected.x)));
  EXPECT_NEAR(body->Velocity().y, expected.y, 1e-4f * std::max(1.0f, std::fabs(expected.y)));
}

INSTANTIATE_TEST_SUITE_P(Pushes, ForceTable,
                         ::testing::Values(ForceCase{1.0f, {5.0f, 0.0f}, {1.0f, 1.0f}},
                                           ForceCase{2.0f, {10.0f, -4.0f}, {3.0f, 3.0f}},
                                           ForceCase{0.5f, {0.0f, 3.0f}, {0.1f, 0.2f}},
                                           ForceCase{10.0f, {15000.0f, 0.0f}, {0.5f, 0.5f}}),
                         [](const ::testing::TestParamInfo<ForceCase>& inputInfo) {
                           const ForceCase& c = inputInfo.param;
                           // GoogleTest wants unique names made of letters, digits and
                           // underscores, so the numbers go through NamePart. The collider size is
                           // not part of the name, so two rows that differ in size alone would
                           // clash.
                           return "Mass" + testing_support::NamePart(c.mass) + "_Force" +
                                  testing_support::NamePart(c.force.x) + "_" +
                                  testing_support::NamePart(c.force.y);
                         });

TEST_F(BodyTest, FallingBodyWritesItsPoseBackAndKeepsItsDepth) {
  GameObject* o = Object("Faller", {2.0f, 10.0f});
  // The depth is set here by hand, because the simulation is flat and has to leave z as it finds
  // it.
  o->GetTransform().SetPosition({2.0f, 10.0f, -0.1f});
  auto* body = o->AddComponent<Rigidbody2D>();
  o->AddComponent<engine::CircleCollider2D>(0.25f);
  Steps(50);  // one second of free fall: about 9.81 / 2 down
  const glm::vec3 p = o->GetTransform().Position();
  // The tolerance covers stepwise integration. Box2D updates the velocity before the position, so
  // 50 steps fall 9.81 * 0.0004 * 1275, about 5.00, where the formula gives 4.905.
  EXPECT_NEAR(p.y, 10.0f - 0.5f * 9.81f, 0.15f);
  EXPECT_FLOAT_EQ(p.x, 2.0f);
  EXPECT_FLOAT_EQ(p.z, -0.1f);
  EXPECT_FLOAT_EQ(p.y, body->Position().y);
  EXPECT_NEAR(body->Velocity().y, -9.81f, 0.05f);
}

TEST_F(BodyTest, TransformSetFromCodeTeleportsTheBody) {
  GameObject* o = Object("Body", {0.0f, 0.0f});
  Rigidbody2D* body = FreeBody(o);
  o->AddComponent<engine::BoxCollider2D>(glm::vec2(0.5f, 0.5f));
  body->SetVelocity({1.0f, 0.0f});
  Steps(5);
  // Five steps of 0.02 seconds at speed 1.
  EXPECT_NEAR(o->GetTransform().Position().x, 0.1f, 1e-4f);
  o->GetTransform().SetPosition({-7.0f, 3.0f, 0.0f});
  Steps(1);
  // The new place is taken over before the step is simulated, so the body has already moved on by
  // 1 * 0.02 from -7.
  EXPECT_NEAR(body->Position().x, -7.0f + 0.02f, 1e-4f);
  EXPECT_NEAR(body->Position().y, 3.0f, 1e-4f);
  EXPECT_NEAR(o->GetTransform().Position().x, -7.0f + 0.02f, 1e-4f);
  EXPECT_FLOAT_EQ(body->Velocity().x, 1.0f);  // a teleport keeps the velocity
  // Queries see the new place.
  EXPECT_EQ(Physics().OverlapCircleAll({-7.0f, 3.0f}, 0.1f).size(), 1u);
}

TEST_F(BodyTest, AngularVelocityTurnsTheTransformUnlessRotationIsFrozen) {
  GameObject* spinner = Object("Spinner", {0.0f, 0.0f});
  Rigidbody2D* body = FreeBody(spinner);
  spinner->AddComponent<engine::BoxCollider2D>(glm::vec2(1.0f, 0.2f));
  // Angular velocity is in degrees per second: 90 over 50 steps of 0.02 seconds makes a quarter
  // turn.
  body->SetAngularVelocity(90.0f);
  GameObject* frozen = Object("Frozen", {5.0f, 0.0f});
  Rigidbody2D* frozenBody = FreeBody(frozen);
  frozenBody->SetFreezeRotation(true);
  frozen->AddComponent<engine::BoxCollider2D>(glm::vec2(1.0f, 0.2f));
  // Set after the freeze, so the body has a turn to refuse.
  frozenBody->SetAngularVelocity(90.0f);
  Steps(50);
  EXPECT_NEAR(spinner->GetTransform().EulerAngles().z, 90.0f, 0.1f);
  EXPECT_NEAR(body->Rotation(), 90.0f, 0.1f);
  EXPECT_NEAR(frozen->GetTransform().EulerAngles().z, 0.0f, 1e-4f);
  // The bar now stands upright: found above the centre, not beside it.
  EXPECT_EQ(Physics().OverlapCircleAll({0.0f, 0.4f}, 0.05f).size(), 1u);
  // The bar is 1 long and 0.2 thick. Upright it reaches only 0.1 to the side, well short of a
  // probe at 0.4.
  EXPECT_TRUE(Physics().OverlapCircleAll({0.4f, 0.0f}, 0.05f).empty());
}

TEST_F(BodyTest, KinematicBodyMovesByItsVelocityAndIgnoresGravity) {
  GameObject* o = Object("Lift", {0.0f, 0.0f});
  auto* body = o->AddComponent<Rigidbody2D>(engine::RigidbodyType2D::KINEMATIC);
  o->AddComponent<engine::BoxCollider2D>(glm::vec2(1.0f, 0.2f));
  body->SetVelocity({0.0f, 1.0f});
  Steps(10);
  // Ten steps at speed 1 give 0.2. The gravity scale was left alone, so a fall would show here.
  EXPECT_NEAR(o->GetTransform().Position().y, 0.2f, 1e-4f);
  // Turning static has to stop the motion, although the velocity was not cleared by hand.
  body->SetBodyType(engine::RigidbodyType2D::STATIC);
  Steps(10);
  EXPECT_NEAR(o->GetTransform().Position().y, 0.2f, 1e-4f);
}

TEST_F(BodyTest, BodyMassIsChosenNotDerivedFromColliders) {
  GameObject* o = Object("Heavy", {0.0f, 0.0f});
  Rigidbody2D* body = FreeBody(o);
  o->AddComponent<engine::BoxCollider2D>(glm::vec2(4.0f, 4.0f));
  // A 4 by 4 box would weigh 16 at density 1. The body keeps its default of 1.
  EXPECT_FLOAT_EQ(body->Mass(), 1.0f);
  body->SetMass(3.0f);
  o->AddComponent<engine::CircleCollider2D>(2.0f);  // more colliders: still 3
  o->AddComponent<PushOnce>(glm::vec2(30.0f, 0.0f));
  Steps(1);
  EXPECT_NEAR(body->Velocity().x, 30.0f * 0.02f / 3.0f, 1e-5f);
}

TEST_F(BodyTest, ColliderBelongsToItsNearestAncestorWithABody) {
  GameObject* root = Object("Root", {0.0f, 0.0f});
  Rigidbody2D* outer = FreeBody(root);
  // A child's position is relative to its parent, so the shard below sits at 1 + 0.5 = 1.5 in the
  // world. It has two bodies above it and belongs to the nearer one.
  GameObject* piece = Object("Piece", {1.0f, 0.0f}, root);
  Rigidbody2D* inner = FreeBody(piece);
  GameObject* shard = Object("Shard", {0.5f, 0.0f}, piece);
  auto* shardCollider = shard->AddComponent<engine::CircleCollider2D>(0.1f);
  auto* rootCollider = root->AddComponent<engine::CircleCollider2D>(0.1f);
  GameObject* loose = Object("Loose", {9.0f, 0.0f});
  auto* looseCollider = loose->AddComponent<engine::CircleCollider2D>(0.1f);
  EXPECT_EQ(shardCollider->AttachedRigidbody(), inner);
  EXPECT_EQ(rootCollider->AttachedRigidbody(), outer);
  EXPECT_EQ(looseCollider->AttachedRigidbody(), nullptr);

  // A body added later takes over the colliders below it.
  GameObject* holder = Object("Holder", {9.0f, 0.0f});
  loose->SetParent(holder);
  // The collider was static until now. Giving its new parent a body must hand it over at once,
  // without waiting for a step.
  Rigidbody2D* late = FreeBody(holder);
  EXPECT_EQ(looseCollider->AttachedRigidbody(), late);
  late->SetVelocity({1.0f, 0.0f});
  Steps(10);
  EXPECT_NEAR(loose->GetTransform().Position().x, 9.2f, 1e-4f);
  EXPECT_EQ(Physics().OverlapCircleAll({9.2f, 0.0f}, 0.05f).size(), 1u);

  // A body added after a collider on the same object takes it over as well.
  GameObject* crate = Object("Crate", {20.0f, 0.0f});
  auto* crateCollider = crate->AddComponent<engine::BoxCollider2D>(glm::vec2(1.0f, 1.0f));
  // Added directly and not through FreeBody, so this body keeps its gravity and can fall further
  // down.
  Rigidbody2D* crateBody = crate->AddComponent<Rigidbody2D>();
  EXPECT_EQ(crateCollider->AttachedRigidbody(), crateBody);

  // Moved under another body, the collider follows that one.
  shard->SetParent(root);
  EXPECT_EQ(shardCollider->AttachedRigidbody(), outer);
  Steps(5);
  EXPECT_LT(crate->GetTransform().Position().y, 0.0f);  // the crate now falls
  EXPECT_EQ(Physics().BodyCount(), 4);  // root, piece, holder, crate: nothing left over
}

// The collider's own object stays where it is; an ancestor of it changes hands, between
// bodies and back to none.
TEST_F(BodyTest, ColliderFollowsItsAncestorsMoveBetweenBodies) {
  GameObject* cart = Object("Cart", {0.0f, 0.0f});
  Rigidbody2D* cartBody = FreeBody(cart);
  GameObject* sled = Object("Sled", {10.0f, 0.0f});
  Rigidbody2D* sledBody = FreeBody(sled);
  GameObject* crate = Object("Crate", {0.0f, 0.0f}, cart);
  GameObject* handle = Object("Handle", {0.5f, 0.0f}, crate);
  auto* collider = handle->AddComponent<engine::CircleCollider2D>(0.1f);
  EXPECT_EQ(collider->AttachedRigidbody(), cartBody);

  // With false the crate keeps its local place and jumps to the sled at 10, which puts the handle
  // at 10.5. Ten steps at speed 1 then carry it to 10.7.
  crate->SetParent(sled, false);
  EXPECT_EQ(collider->AttachedRigidbody(), sledBody);
  sledBody->SetVelocity({1.0f, 0.0f});
  Steps(10);
  EXPECT_EQ(Physics().OverlapCircleAll({10.7f, 0.0f}, 0.05f).size(), 1u);

  // Without the second argument the world place is kept, so the handle stays at 10.7 with no body
  // above it.
  crate->SetParent(nullptr);
  EXPECT_EQ(collider->AttachedRigidbody(), nullptr);
  Steps(5);  // a static collider now: it stays while the sled runs on
  EXPECT_EQ(Physics().OverlapCircleAll({10.7f, 0.0f}, 0.05f).size(), 1u);
}

TEST_F(BodyTest, ChildColliderFollowsItsParentsPlacementChanges) {
  GameObject* walker = Object("Walker", {0.0f, 5.0f});
  FreeBody(walker)->SetFreezeRotation(true);
  GameObject* foot = Object("Foot", {0.0f, -0.5f}, walker);
  foot->AddComponent<engine::CircleCollider2D>(0.1f);
  GameObject* scaled = Object("Scaled", {2.0f, 0.0f}, walker);
  scaled->AddComponent<engine::BoxCollider2D>(glm::vec2(0.2f, 0.2f));

  foot->GetTransform().SetLocalPosition({0.3f, -0.6f, 0.0f});  // the animated foot moved
  walker->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
  Steps(1);
  // Foot: scaled offset (0.6, -1.2), radius 0.2; box: at x = 4, 0.4 wide.
  EXPECT_EQ(Physics().OverlapCircleAll({0.6f, 5.0f - 1.2f + 0.15f}, 0.01f).size(), 1u);
  // This is where the foot would be if the scale had been applied to its old offset: -0.5 * 2 = -1
  // below the walker.
  EXPECT_TRUE(Physics().OverlapCircleAll({0.0f, 5.0f - 1.0f}, 0.01f).empty());
  // The box reaches 4.2 when scaled. With its original half width of 0.1 it would end at 4.1 and
  // be missed.
  EXPECT_EQ(Physics().OverlapCircleAll({4.15f, 5.0f}, 0.01f).size(), 1u);
}

TEST_F(BodyTest, DisabledBodyStaysPutAndComesBackWhereItsTransformIs) {
  GameObject* o = Object("Walker", {0.0f, 0.0f});
  auto* body = o->AddComponent<Rigidbody2D>();
  o->AddComponent<engine::BoxCollider2D>(glm::vec2(0.5f, 0.5f));
  o->SetActive(false);
  // Moved while disabled. The body has to pick this up on activation, which the check of its
  // position confirms before a step has run.
  o->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
  Steps(5);
  EXPECT_FLOAT_EQ(o->GetTransform().Position().y, 0.0f);  // no fall while hidden
  o->SetActive(true);
  EXPECT_NEAR(body->Position().x, 3.0f, 1e-5f);
  EXPECT_EQ(Physics().OverlapCircleAll({3.0f, 0.0f}, 0.1f).size(), 1u);
  Steps(5);
  EXPECT_LT(o->GetTransform().Position().y, 0.0f);
}

// A static body and the colliders on it are looked at again only when something at or
// above them moves; every such move from code shows at the next step: the body's own, an
// ancestor's, a piece's below it, one through a change of parent, and one made just before
// a moving body turned static.
TEST_F(BodyTest, StaticBodyFollowsEveryMoveAtOrAboveItsPieces) {
  GameObject* firstHolder = Object("First Holder", {0.0f, 0.0f});
  GameObject* secondHolder = Object("Second Holder", {0.0f, 0.0f});
  GameObject* block = Object("Block", {0.0f, 0.0f}, firstHolder);
  block->AddComponent<Rigidbody2D>(engine::RigidbodyType2D::STATIC);
  block->AddComponent<engine::BoxCollider2D>(glm::vec2(0.2f, 0.2f));
  GameObject* piece = Object("Piece", {1.0f, 0.0f}, block);
  piece->AddComponent<engine::CircleCollider2D>(0.1f);
  // Asks for exactly one hit, so a shape that was left out and one that was doubled both fail.
  auto found = [this](glm::vec2 inputAt) {
    return Physics().OverlapCircleAll(inputAt, 0.01f).size() == 1u;
  };
  Steps(3);  // settled: nothing has moved since
  ASSERT_TRUE(found({0.0f, 0.0f}));
  ASSERT_TRUE(found({1.0f, 0.0f}));

  // The piece hangs below the block and goes along, from (1, 0) to (1, 2).
  block->GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
  Steps(1);
  EXPECT_TRUE(found({0.0f, 2.0f}));
  EXPECT_TRUE(found({1.0f, 2.0f}));
  EXPECT_FALSE(found({0.0f, 0.0f}));

  firstHolder->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
  Steps(1);
  EXPECT_TRUE(found({3.0f, 2.0f}));
  EXPECT_TRUE(found({4.0f, 2.0f}));

  // Moves the piece alone: it goes from beside the block to above it, (3, 2 + 1), while the block
  // stays.
  piece->GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
  Steps(1);
  EXPECT_TRUE(found({3.0f, 3.0f}));
  EXPECT_FALSE(found({4.0f, 2.0f}));

  block->SetParent(secondHolder);  // the world position stays
  Steps(2);
  // The old parent must have lost its hold, or the block would be drawn back by 3.
  firstHolder->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});  // no longer above it
  Steps(1);
  EXPECT_TRUE(found({3.0f, 2.0f}));
  // The new parent now carries both: the block from y = 2 to -3, the piece from 3 to -2.
  secondHolder->GetTransform().SetPosition({0.0f, -5.0f, 0.0f});
  Steps(1);
  EXPECT_TRUE(found({3.0f, -3.0f}));
  EXPECT_TRUE(found({3.0f, -2.0f}));

  GameObject* lift = Object("Lift", {-5.0f, 0.0f});
  auto* liftBody = lift->AddComponent<Rigidbody2D>(engine::RigidbodyType2D::KINEMATIC);
  lift->AddComponent<engine::BoxCollider2D>(glm::vec2(0.2f, 0.2f));
  Steps(1);
  lift->GetTransform().SetPosition({-5.0f, 4.0f, 0.0f});
  // The move is still waiting for a step when the type changes. It has to be carried over, or the
  // static body would stay at the old place.
  liftBody->SetBodyType(engine::RigidbodyType2D::STATIC);
  Steps(1);
  EXPECT_TRUE(found({-5.0f, 4.0f}));
  EXPECT_FALSE(found({-5.0f, 0.0f}));

  // Dynamic again, it falls and writes its fall back.
  liftBody->SetBodyType(engine::RigidbodyType2D::DYNAMIC);
  Steps(5);
  EXPECT_LT(lift->GetTransform().Position().y, 4.0f);
}

TEST_F(BodyTest, RemovedObjectsFreeTheirBodies) {
  Block("Ground", {0.0f, -0.5f}, {20.0f, 1.0f});
  GameObject* o = DynamicBox("Box", {0.0f, 0.495f}, {1.0f, 1.0f});
  // The child has no body of its own, so its collider joins the box's body and does not add to the
  // count.
  Object("Child", {0.0f, 1.0f}, o)->AddComponent<engine::CircleCollider2D>(0.2f);
  Steps(2);
  EXPECT_EQ(Physics().BodyCount(), 1);  // the ground is on the shared static body
  o->Destroy();
  Steps(1);
  // Destroying the box takes its body, the child's collider and the contact with the ground along.
  // The ground itself stays but has no body of its own to count.
  EXPECT_EQ(Physics().BodyCount(), 0);
  EXPECT_EQ(Physics().ContactCount(), 0);
}

}  // namespace
}  // namespace physics_test
