/*
 * Instantiates templates in a stepped test world and checks what comes out: the pieces and sparks
 * of an explosion, the cover at a stage's start, and a walker on the floor. Each test builds its
 * own WalkerWorld, so no objects carry over between them. The first two look at the fresh objects
 * before stepping and again afterwards, while the walker is examined only once it is running.
 */
#include <gtest/gtest.h>

#include "engine/core/ref.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/renderer.h"
#include "game/effects/effect_explosion_force.h"
#include "game/walkers/people_burst.h"
#include "tests/game/walkers/walker_fixture.h"

namespace {

using walker_test::FloorTop;
using walker_test::WalkerWorld;

TEST(WalkerTemplates, TheBurstsDebrisFliesAwayFromTheDeadWalkersPosition) {
  WalkerWorld w;
  // The burst is placed 0.75 above this point, yet the directions below are measured from `dead`
  // itself, not from the burst's own position.
  const glm::vec2 dead{-3.0f, FloorTop() + 2.0f};
  engine::GameObject* burst =
      game::ExplosionTemplate().Instantiate(w.World(), {dead.x, dead.y + 0.75f, -0.5f});
  ASSERT_NE(burst, nullptr);
  const int debrisLayer = w.World().Layers().NameToLayer(game::LAYER_DEBRIS);
  std::vector<engine::GameObject*> pieces;
  for (engine::GameObject* child : burst->Children())
    if (child->GetComponent<engine::Rigidbody2D>()) pieces.push_back(child);
  ASSERT_EQ(pieces.size(), size_t(game::kExplosionPieces));
  for (engine::GameObject* piece : pieces) {
    EXPECT_EQ(piece->Layer(), debrisLayer);
    int tagged = 0;
    for (engine::GameObject* c : piece->Children())
      if (c->Tag() == game::EffectExplosionForce::kDebrisTag && c->Layer() == debrisLayer) ++tagged;
    EXPECT_EQ(tagged, 2) << piece->Name();
  }
  // One step is enough for the push to show as velocity; the positions are read after it too.
  w.Step();
  for (engine::GameObject* piece : pieces) {
    const glm::vec2 away = glm::vec2(piece->GetTransform().Position()) - dead;
    const glm::vec2 v = piece->GetComponent<engine::Rigidbody2D>()->Velocity();
    EXPECT_GT(glm::length(v), 5.0f) << piece->Name() << " was not sent flying";
    // A cosine above 0.9 allows about 26 degrees off the straight line away. A piece at rest fails
    // here as well, since normalizing a zero vector gives NaN.
    EXPECT_GT(glm::dot(glm::normalize(v), glm::normalize(away)), 0.9f) << piece->Name();
  }
  auto* sparks = burst->GetComponent<game::BurstParticles>();
  ASSERT_NE(sparks, nullptr);
  EXPECT_FLOAT_EQ(sparks->duration, game::kExplosionDuration);
  EXPECT_GT(sparks->SparkCount(), 0u);
}

TEST(WalkerTemplates, TheStageStartCoverShowsAtOnceAndOpensInTwoSeconds) {
  WalkerWorld w(1.0 / 60.0);
  engine::Ref<engine::GameObject> cover = game::StageStartTemplate().Instantiate(w.World());
  engine::GameObject* mask = cover->FindDescendant("Circle Sprite Mask");
  ASSERT_NE(mask, nullptr);
  auto* renderer = cover->FindDescendant("Cover")->GetComponent<engine::render::MeshRenderer>();
  EXPECT_TRUE(renderer->Enabled());
  EXPECT_FLOAT_EQ(mask->GetTransform().LocalScale().x, game::kStageStartMaskStartScale);
  // 119 steps of 1/60 s make 1.98 s, just short of the two seconds; three more make 2.03 s. The
  // Ref turns false once the cover is gone.
  w.Step(119);
  EXPECT_TRUE(cover);
  w.Step(3);
  EXPECT_FALSE(cover);
}

TEST(WalkerTemplates, TheWalkerStandsOnItsShoesAndItsProbesClearTheFloor) {
  WalkerWorld w;
  engine::Ref<game::People> p = w.Spawn({-5.0f, FloorTop() + 0.5f});
  // The walker is spawned half a unit above the floor, so it has to land before the probes mean
  // anything.
  ASSERT_TRUE(w.StepUntil([&] { return p->positionState == game::PositionState::RUN; }));
  w.Step(50);
  EXPECT_FALSE(p->isBuried) << "the body probe does not touch the floor it runs on";
  EXPECT_FALSE(p->isWallHit) << "the floor is no wall to the front probe";
  const int people = w.World().Layers().NameToLayer(game::LAYER_PEOPLE);
  EXPECT_EQ(p->Object().Layer(), people);
  EXPECT_EQ(p->Object().FindChild("Front Collider")->Layer(), people);
  EXPECT_EQ(p->Object().FindChild("Core Collider")->Layer(), people);
  // The foot collider is under the lower toe, a shoe's radius above the floor.
  const glm::vec3 feet = p->_ColliderObject->GetTransform().Position();
  EXPECT_NEAR(feet.y, FloorTop() + game::PeopleShapes::kFootRadius, 0.03f);
  EXPECT_NEAR(feet.x, p->GetTransform().Position().x, 0.05f);
  EXPECT_FLOAT_EQ(p->_Rigidbody2D->AngularVelocity(), 0.0f);
  EXPECT_TRUE(p->_Rigidbody2D->FreezeRotation());
}

}  // namespace
