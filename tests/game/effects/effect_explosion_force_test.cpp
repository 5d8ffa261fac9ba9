#include "game/effects/effect_explosion_force.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "tests/support/headless_game.h"

namespace {

constexpr float kStep = 0.02f;
constexpr float kMass = 100.0f;

// No gravity and one physics step per frame: a piece's velocity after the first frame is
// the push it got, force x step / mass.
class BurstPush : public ::testing::Test {
 protected:
  BurstPush() : game_(kStep) { game_.Physics().SetGravity({0.0f, 0.0f}); }

  engine::World& World() { return game_.World(); }

  // A piece at `at` with `colliders` child colliders tagged `tag`.
  engine::Rigidbody2D* Piece(const std::string& name, glm::vec2 at, int colliders = 1,
                             const std::string& tag = game::EffectExplosionForce::kDebrisTag) {
    engine::GameObject* piece = World().CreateObject(name);
    piece->GetTransform().SetPosition({at, 0.0f});
    auto* body = piece->AddComponent<engine::Rigidbody2D>();
    body->SetMass(kMass);
    for (int i = 0; i < colliders; ++i) {
      engine::GameObject* c = World().CreateObject("Collider", piece);
      c->SetTag(tag);
      c->GetTransform().SetLocalPosition({0.0f, 0.12f * float(i), 0.0f});
      c->AddComponent<engine::BoxCollider2D>(glm::vec2(0.1f));
    }
    return body;
  }

  // The effect whose push centre is the origin.
  void Burst() {
    engine::GameObject* effect = World().CreateObject("Effect Explosion");
    effect->GetTransform().SetPosition({0.0f, game::EffectExplosionForce::kCenterDrop, 0.0f});
    effect->AddComponent<game::EffectExplosionForce>();
  }

  static float PushOf(const engine::Rigidbody2D* body) {
    return glm::length(body->Velocity()) * kMass / kStep;
  }

  testing_support::HeadlessGame game_;
};

TEST_F(BurstPush, StrengthFallsFromFullWithinFourToNothingAtFive) {
  const struct {
    float distance;
    float force;
  } cases[] = {{0.0f, 0.0f}, {2.0f, 30000.0f}, {4.0f, 30000.0f}, {4.5f, 15000.0f}, {4.9f, 3000.0f}};
  std::vector<engine::Rigidbody2D*> bodies;
  int i = 0;
  for (const auto& c : cases)
    bodies.push_back(Piece("Piece " + std::to_string(i++), {c.distance, 0.0f}));
  // Past the radius, though its collider reaches into the circle.
  engine::Rigidbody2D* outside = Piece("Outside", {0.0f, -5.04f});
  Burst();
  game_.Step();
  for (size_t k = 0; k < bodies.size(); ++k) {
    EXPECT_NEAR(PushOf(bodies[k]), cases[k].force, 1.0f) << "at " << cases[k].distance;
    if (cases[k].force > 0.0f) {
      EXPECT_GT(bodies[k]->Velocity().x, 0.0f) << "outward";
      EXPECT_NEAR(bodies[k]->Velocity().y, 0.0f, 1e-4f);
    }
  }
  EXPECT_FLOAT_EQ(PushOf(outside), 0.0f);
}

TEST_F(BurstPush, APieceIsPushedOnceHoweverManyTaggedCollidersItHas) {
  engine::Rigidbody2D* single = Piece("Single", {-2.0f, 0.0f}, 1);
  engine::Rigidbody2D* triple = Piece("Triple", {2.0f, 0.0f}, 3);
  Burst();
  game_.Step();
  EXPECT_NEAR(PushOf(single), 30000.0f, 1.0f);
  EXPECT_NEAR(PushOf(triple), 30000.0f, 1.0f);
  game_.Step(3);
  EXPECT_NEAR(PushOf(triple), 30000.0f, 1.0f) << "acts once, at its start";
}

TEST_F(BurstPush, OnlyTaggedDebrisIsPushedAndPiecesAreToldApartByName) {
  engine::Rigidbody2D* walker = Piece("People", {1.0f, 0.0f}, 1, "Untagged");
  engine::Rigidbody2D* ground = Piece("Ground", {-1.0f, 0.0f}, 1, "Red");
  engine::Rigidbody2D* first = Piece("Debris", {0.0f, 2.0f});
  engine::Rigidbody2D* namesake = Piece("Debris", {0.0f, -2.0f});
  Burst();
  game_.Step();
  EXPECT_FLOAT_EQ(PushOf(walker), 0.0f);
  EXPECT_FLOAT_EQ(PushOf(ground), 0.0f);
  // Two pieces of one name are one piece: only the first the query meets is pushed.
  EXPECT_NEAR(PushOf(first) + PushOf(namesake), 30000.0f, 1.0f);
}

}  // namespace
