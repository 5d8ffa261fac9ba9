#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "tests/engine/physics/physics_fixture.h"
#include "tests/support/test_names.h"

namespace physics_test {
namespace {

using engine::GameObject;
using engine::Physics2D;

constexpr float kEpsilon = 0.005f;
constexpr float kRadius = 0.275f;
constexpr int kGround = 8;
constexpr int kPeople = 9;

class CircleCastTest : public PhysicsTest {
 protected:
  // A wide block whose top face lies at y = 0.
  GameObject* Ground(int layer = kGround) {
    return Block("Ground", {0.0f, -0.5f}, {20.0f, 1.0f}, layer);
  }
  // The walkers' ground cast: from the foot point lifted by the epsilon, down D plus it.
  engine::RaycastHit2D Cast(float footY, float reach,
                            uint32_t mask = engine::LayerTable::Bit(kGround)) {
    return Physics().CircleCast({0.0f, footY + kEpsilon}, kRadius, {0.0f, -1.0f}, reach + kEpsilon,
                                mask);
  }
};

struct GroundCase {
  float below;  // ground this far below the foot point
  float reach;  // D
  bool met;
};

class CircleCastTable : public CircleCastTest, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(CircleCastTable, FlatGroundIsMetWithinRadiusPlusReach) {
  const GroundCase c = GetParam();
  GameObject* ground = Ground();
  engine::RaycastHit2D hit = Cast(c.below, c.reach);
  EXPECT_EQ(static_cast<bool>(hit), c.met) << "ground " << c.below << " below, reach " << c.reach;
  if (hit) {
    EXPECT_EQ(hit.collider.Get(), ground->GetComponent<engine::BoxCollider2D>());
  }
}

INSTANTIATE_TEST_SUITE_P(
    WalkerCasts, CircleCastTable,
    ::testing::Values(GroundCase{0.2f, 0.75f, true}, GroundCase{0.2f, 0.1f, true},
                      GroundCase{0.2f, 0.025f, true}, GroundCase{0.35f, 0.75f, true},
                      GroundCase{0.35f, 0.1f, true}, GroundCase{0.35f, 0.025f, false},
                      GroundCase{0.5f, 0.75f, true}, GroundCase{0.5f, 0.1f, false},
                      GroundCase{0.5f, 0.025f, false}, GroundCase{1.05f, 0.75f, false},
                      GroundCase{1.05f, 0.1f, false}, GroundCase{1.05f, 0.025f, false},
                      // Either side of the radius + reach edge.
                      GroundCase{0.372f, 0.1f, true}, GroundCase{0.378f, 0.1f, false},
                      GroundCase{1.022f, 0.75f, true}, GroundCase{1.028f, 0.75f, false}),
    [](const ::testing::TestParamInfo<GroundCase>& inputInfo) {
      return "Below" + testing_support::NamePart(inputInfo.param.below) + "_Reach" +
             testing_support::NamePart(inputInfo.param.reach);
    });

// Casts of several lengths from one point share what the longest found; each must answer as
// a cast of its own would, whatever was cast before and however the ground moved since.
TEST_F(CircleCastTest, CastsFromOnePointAnswerForTheirOwnLengthAndTheGroundAsItIsNow) {
  GameObject* ground = Ground();  // top face 0.35 below the foot point
  EXPECT_FALSE(Cast(0.35f, 0.025f));
  engine::RaycastHit2D longCast = Cast(0.35f, 0.75f);
  ASSERT_TRUE(longCast);
  EXPECT_NEAR(longCast.distance, 0.08f, 1e-3f);
  EXPECT_TRUE(Cast(0.35f, 0.1f));
  EXPECT_FALSE(Cast(0.35f, 0.025f));

  ground->GetTransform().SetPosition({0.0f, -0.3f, 0.0f});  // top face 0.15 below: overlapping
  Steps(1);
  engine::RaycastHit2D raised = Cast(0.35f, 0.025f);
  ASSERT_TRUE(raised);
  EXPECT_EQ(raised.distance, 0.0f);

  ground->GetComponent<engine::BoxCollider2D>()->SetSize({20.0f, 0.2f});  // top face 0.55 below
  EXPECT_FALSE(Cast(0.35f, 0.1f));
  engine::RaycastHit2D thinner = Cast(0.35f, 0.75f);
  ASSERT_TRUE(thinner);
  EXPECT_NEAR(thinner.distance, 1.005f - 0.45f - kRadius, 1e-3f);

  ground->GetTransform().SetPosition({30.0f, -0.5f, 0.0f});
  Steps(1);
  EXPECT_FALSE(Cast(0.35f, 0.75f));
}

// Between two casts from one point, with no step between: a block that appears, hides,
// shows again or changes layer is seen by the next cast.
TEST_F(CircleCastTest, BlockChangedBetweenTwoCastsIsSeenByTheSecond) {
  Ground();  // 0.5 below: only the long cast meets it
  ASSERT_TRUE(Cast(0.5f, 0.75f));
  EXPECT_FALSE(Cast(0.5f, 0.1f));
  GameObject* block =
      Block("Block", {0.0f, 0.45f}, {1.0f, 0.1f}, kGround);  // around the foot point
  EXPECT_EQ(Cast(0.5f, 0.1f).collider.Get(), block->GetComponent<engine::BoxCollider2D>());
  block->SetActive(false);
  EXPECT_FALSE(Cast(0.5f, 0.1f));
  block->SetActive(true);
  EXPECT_TRUE(Cast(0.5f, 0.025f));
  block->SetLayer(kPeople);
  EXPECT_FALSE(Cast(0.5f, 0.025f));
}

// A body's piece reshaped where it is (inside its broad-phase box), with no step between
// the casts: the shorter cast after a longer one sees the piece as it now is.
TEST_F(CircleCastTest, PieceOfABodyReshapedBetweenTwoCastsIsSeenByTheSecond) {
  GameObject* platform = Object("Platform", {0.0f, -0.5f});
  platform->SetLayer(kGround);
  platform->AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::KINEMATIC);
  auto* box = platform->AddComponent<engine::BoxCollider2D>(glm::vec2(4.0f, 1.0f));
  Steps(1);
  const engine::RaycastHit2D before = Cast(0.35f, 0.75f);  // top face 0.35 below the foot point
  ASSERT_TRUE(before);
  EXPECT_FALSE(Cast(0.35f, 0.025f));
  box->SetOffset({0.0f, 0.06f});  // top face 0.29 below: within the shortest reach
  const engine::RaycastHit2D after = Cast(0.35f, 0.025f);
  ASSERT_TRUE(after);
  EXPECT_LT(after.distance, before.distance);
}

// A walker's casts move on a little at every step over a row of static blocks: each cast
// must see the blocks as they are, gaps, blocks taken away and blocks put back included,
// and a moving body on the same layer as well.
TEST_F(CircleCastTest, CastsMovingAlongARowOfBlocksSeeEveryGapAndChange) {
  std::vector<GameObject*> blocks;
  for (int i = 0; i < 10; ++i)
    blocks.push_back(i == 5 ? nullptr
                            : Block("Block " + std::to_string(i), {float(i) + 0.5f, -0.5f},
                                    {1.0f, 1.0f}, kGround));
  auto metAt = [&](float x) {
    return static_cast<bool>(Physics().CircleCast({x, 0.3f + kEpsilon}, kRadius, {0.0f, -1.0f},
                                                  0.1f + kEpsilon,
                                                  engine::LayerTable::Bit(kGround)));
  };
  // Over the gap between 5 and 6 the circle reaches neither side.
  for (float x : {3.0f, 4.9f, 5.1f, 5.9f, 6.5f}) EXPECT_TRUE(metAt(x)) << x;
  EXPECT_FALSE(metAt(5.5f));
  blocks[6]->SetActive(false);
  EXPECT_FALSE(metAt(5.9f));
  EXPECT_FALSE(metAt(6.5f));
  EXPECT_TRUE(metAt(5.1f));
  blocks[6]->SetActive(true);
  EXPECT_TRUE(metAt(6.5f));
  blocks[4]->GetTransform().SetPosition({4.5f, -3.0f, 0.0f});  // moved out of reach
  Steps(1);
  EXPECT_FALSE(metAt(4.5f));
  GameObject* lift = DynamicBox("Lift", {5.5f, -0.5f}, {1.0f, 1.0f}, kGround);
  lift->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::KINEMATIC);
  Steps(1);
  EXPECT_TRUE(metAt(5.5f));  // a body, not a static piece, fills the gap
}

// The same walk over blocks that each have a static body of their own, as a stage's blocks
// do: a body switched off and on, a block widened where it lies (still inside its
// broad-phase box), a body moved, one made kinematic and static again, a block on another
// layer; every cast sees the blocks as they are.
TEST_F(CircleCastTest, CastsOverBlocksWithBodiesOfTheirOwnSeeEveryChange) {
  std::vector<GameObject*> blocks;
  for (int i = 0; i < 10; ++i) {
    if (i == 5) {
      blocks.push_back(nullptr);
      continue;
    }
    GameObject* block = Object("Block " + std::to_string(i), {float(i) + 0.5f, -0.5f});
    block->SetLayer(kGround);
    block->AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::STATIC);
    block->AddComponent<engine::BoxCollider2D>(glm::vec2(1.0f, 1.0f));
    blocks.push_back(block);
  }
  Steps(1);
  auto metAt = [&](float x, float reach = 0.1f) {
    return static_cast<bool>(Physics().CircleCast({x, 0.3f + kEpsilon}, kRadius, {0.0f, -1.0f},
                                                  reach + kEpsilon,
                                                  engine::LayerTable::Bit(kGround)));
  };
  auto body = [&](int i) { return blocks[size_t(i)]->GetComponent<engine::Rigidbody2D>(); };
  for (float x : {3.0f, 4.9f, 5.1f, 5.9f, 6.5f}) EXPECT_TRUE(metAt(x)) << x;
  EXPECT_FALSE(metAt(5.5f));
  EXPECT_TRUE(metAt(6.5f));
  // Each change comes right after a cast in the same place, as a walker's next cast would.
  body(6)->SetEnabled(false);
  EXPECT_FALSE(metAt(6.5f));
  body(6)->SetEnabled(true);
  EXPECT_TRUE(metAt(6.5f));
  EXPECT_TRUE(metAt(7.5f));

  // Block 4 reaches 0.095 further into the gap: the long cast over x = 5.32 now meets its
  // side.
  EXPECT_FALSE(metAt(5.32f, 0.75f));
  blocks[4]->GetComponent<engine::BoxCollider2D>()->SetSize({1.19f, 1.0f});
  EXPECT_TRUE(metAt(5.32f, 0.75f));

  EXPECT_FALSE(metAt(5.5f));
  blocks[2]->GetTransform().SetPosition({5.5f, -0.5f, 0.0f});  // moved into the gap
  Steps(1);
  EXPECT_TRUE(metAt(5.5f));
  EXPECT_FALSE(metAt(2.5f));

  body(8)->SetBodyType(engine::RigidbodyType2D::KINEMATIC);
  blocks[8]->GetTransform().SetPosition({8.5f, -3.0f, 0.0f});
  Steps(1);
  EXPECT_FALSE(metAt(8.5f));
  body(8)->SetBodyType(engine::RigidbodyType2D::STATIC);
  blocks[8]->GetTransform().SetPosition({8.5f, -0.5f, 0.0f});
  Steps(1);
  EXPECT_TRUE(metAt(8.5f));

  blocks[9]->SetLayer(kPeople);
  EXPECT_FALSE(metAt(9.5f));
}

TEST_F(CircleCastTest, HitRecordDescribesTheMeeting) {
  Ground();
  // Centre starts 0.355 above the top face and stops where it is one radius above it.
  engine::RaycastHit2D hit = Cast(0.35f, 0.75f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.distance, 0.08f, 1e-3f);
  EXPECT_NEAR(hit.fraction, 0.08f / 0.755f, 1e-3f);
  EXPECT_NEAR(hit.centroid.x, 0.0f, 1e-5f);
  EXPECT_NEAR(hit.centroid.y, 0.275f, 1e-3f);
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
  EXPECT_NEAR(hit.point.x, 0.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, 0.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
}

TEST_F(CircleCastTest, OverlapAtTheOriginIsMetAtDistanceZero) {
  Ground();
  engine::RaycastHit2D hit = Cast(0.2f, 0.75f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.distance, 0.0f);
  EXPECT_EQ(hit.fraction, 0.0f);
  EXPECT_FLOAT_EQ(hit.centroid.y, 0.2f + kEpsilon);
  // Even a circle buried deep inside the block meets it.
  EXPECT_TRUE(Physics().CircleCast({0.0f, -0.5f}, 0.1f, {0.0f, -1.0f}, 1.0f));
}

TEST_F(CircleCastTest, NearestColliderAlongTheCastIsReturned) {
  Ground();
  GameObject* step = Block("Step", {0.0f, 0.25f}, {1.0f, 0.5f}, kGround);  // top at 0.5
  engine::RaycastHit2D hit = Cast(1.0f, 0.75f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider.Get(), step->GetComponent<engine::BoxCollider2D>());
  EXPECT_NEAR(hit.distance, 1.005f - 0.5f - kRadius, 1e-3f);
}

TEST_F(CircleCastTest, ColliderOutsideTheMaskIsNeverMet) {
  Ground(kPeople);
  EXPECT_FALSE(Cast(0.2f, 0.75f));
  EXPECT_TRUE(Cast(0.2f, 0.75f, engine::LayerTable::Bit(kPeople)));
  EXPECT_TRUE(Cast(0.2f, 0.75f, Physics2D::kAllLayers));
}

TEST_F(CircleCastTest, LayerChangeShowsAtOnce) {
  GameObject* ground = Ground();
  ground->SetLayer(kPeople);
  EXPECT_FALSE(Cast(0.2f, 0.75f));
  ground->SetLayer(kGround);
  EXPECT_TRUE(Cast(0.2f, 0.75f));
}

TEST_F(CircleCastTest, InactiveColliderIsNeverMetUntilShownAgain) {
  GameObject* parent = Object("Stage Data", {0.0f, 0.0f});
  GameObject* ground = Ground();
  ground->SetParent(parent);
  parent->SetActive(false);  // an ancestor's flag hides it too
  EXPECT_FALSE(Cast(0.2f, 0.75f));
  parent->SetActive(true);
  EXPECT_TRUE(Cast(0.2f, 0.75f));
  ground->SetActive(false);
  EXPECT_FALSE(Cast(0.2f, 0.75f));
  Steps(2);
  EXPECT_FALSE(Cast(0.2f, 0.75f));
  ground->SetActive(true);
  EXPECT_TRUE(Cast(0.2f, 0.75f));
}

TEST_F(CircleCastTest, RemovedColliderIsNotMetInItsLastFrame) {
  GameObject* ground = Ground();
  ground->Destroy();  // outside a frame: freed at the end of the next one
  EXPECT_FALSE(Cast(0.2f, 0.75f));
}

TEST_F(CircleCastTest, MovedStaticBlockIsMetWhereItNowIs) {
  GameObject* ground = Ground();
  ground->GetTransform().SetPosition({0.0f, -10.5f, 0.0f});
  Steps(1);
  EXPECT_FALSE(Cast(0.2f, 0.75f));
  EXPECT_TRUE(Cast(-9.8f, 0.75f));
}

// Static blocks are looked at again only when something above or at them moves; that
// holds through a move of an ancestor and through a change of parent.
TEST_F(CircleCastTest, StaticBlockFollowsEveryAncestorItHasHad) {
  GameObject* firstHolder = Object("First Holder", {0.0f, 0.0f});
  GameObject* secondHolder = Object("Second Holder", {0.0f, 0.0f});
  GameObject* ground = Ground();
  ground->SetParent(firstHolder);
  Steps(3);  // settled: nothing has moved since
  EXPECT_TRUE(Cast(0.2f, 0.75f));

  firstHolder->GetTransform().SetPosition({0.0f, -5.0f, 0.0f});
  Steps(1);
  EXPECT_FALSE(Cast(0.2f, 0.75f));
  EXPECT_TRUE(Cast(-4.8f, 0.75f));

  ground->SetParent(secondHolder);  // the world position stays
  Steps(2);
  firstHolder->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});  // no longer above it
  Steps(1);
  EXPECT_TRUE(Cast(-4.8f, 0.75f));
  secondHolder->GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
  Steps(1);
  EXPECT_FALSE(Cast(-4.8f, 0.75f));
  EXPECT_TRUE(Cast(0.2f, 0.75f));
}

TEST_F(CircleCastTest, RoundAndSlopedShapesAreMetOnTheirSurface) {
  // A ball of radius 1 centred at (0, -1): its top is at 0, like the flat ground.
  GameObject* ball = Object("Ball", {0.0f, -1.0f});
  ball->SetLayer(kGround);
  ball->AddComponent<engine::CircleCollider2D>(1.0f);
  engine::RaycastHit2D hit = Cast(0.35f, 0.75f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.distance, 0.08f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);

  // Sideways against the ball: centre at x = -3 moving right meets it when 1.275 away.
  hit = Physics().CircleCast({-3.0f, -1.0f}, kRadius, {1.0f, 0.0f}, 5.0f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.distance, 3.0f - 1.275f, 1e-3f);
  EXPECT_NEAR(hit.point.x, -1.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
}

TEST_F(CircleCastTest, GrazingPastACornerMissesAndTouchingItHits) {
  Block("Corner", {0.0f, 0.0f}, {1.0f, 1.0f}, kGround);  // corner at (0.5, 0.5)
  // Passing along y = 0.5 + r + 0.01 misses; along y = 0.5 + r - 0.01 it meets the top face.
  EXPECT_FALSE(Physics().CircleCast({-3.0f, 0.5f + kRadius + 0.01f}, kRadius, {1.0f, 0.0f}, 6.0f));
  engine::RaycastHit2D hit =
      Physics().CircleCast({-3.0f, 0.5f + kRadius - 0.01f}, kRadius, {1.0f, 0.0f}, 6.0f);
  ASSERT_TRUE(hit);
  EXPECT_LT(hit.centroid.x, -0.5f);
}

TEST_F(CircleCastTest, TiesGoToTheColliderCreatedFirst) {
  GameObject* first = Ground();
  Block("Twin", {0.0f, -0.5f}, {20.0f, 1.0f}, kGround);
  engine::RaycastHit2D hit = Cast(0.2f, 0.75f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider.Get(), first->GetComponent<engine::BoxCollider2D>());
}

// A crowd of boxes, turned boxes, balls and bodies, each on a layer of its own: a cast that
// may meet any of them meets the one the nearest of the casts that may meet only one meets,
// at the same distance (a tie going to the one created first), from every origin and in
// every direction tried.
TEST_F(CircleCastTest, CastThroughACrowdMeetsTheNearestOfItsMembers) {
  std::mt19937 random(7);
  auto uniform = [&random](float low, float high) {
    return low + (high - low) * float(random() % 10001u) / 10000.0f;
  };
  std::vector<GameObject*> crowd;
  for (int layer = 0; layer < 30; ++layer) {
    const glm::vec2 at{uniform(-3.0f, 3.0f), uniform(-3.0f, 3.0f)};
    const std::string name = "Member " + std::to_string(layer);
    GameObject* member = nullptr;
    switch (layer % 4) {
      case 0:
        member = Block(name, at, {uniform(0.1f, 1.5f), uniform(0.1f, 0.6f)}, layer);
        break;
      case 1:
        member = Block(name, at, {uniform(0.2f, 1.0f), uniform(0.2f, 1.0f)}, layer);
        member->GetTransform().SetEulerAngles({0.0f, 0.0f, uniform(0.0f, 90.0f)});
        break;
      case 2:
        member = Object(name, at);
        member->SetLayer(layer);
        member->AddComponent<engine::CircleCollider2D>(uniform(0.05f, 0.6f));
        break;
      default:
        member = DynamicBox(name, at, {uniform(0.2f, 0.8f), uniform(0.2f, 0.8f)}, layer);
        break;
    }
    crowd.push_back(member);
  }
  Steps(1);  // every piece where its object stands

  auto same = [](const engine::RaycastHit2D& a, const engine::RaycastHit2D& b) {
    return a.collider.Get() == b.collider.Get() && a.distance == b.distance && a.point == b.point &&
           a.normal == b.normal;
  };
  int met = 0;
  for (int i = 0; i < 200; ++i) {
    const glm::vec2 origin{uniform(-4.0f, 4.0f), uniform(-4.0f, 4.0f)};
    const float angle = uniform(0.0f, 6.2831853f);
    const glm::vec2 direction{std::cos(angle), std::sin(angle)};
    const float radius = uniform(0.05f, 0.5f);
    engine::RaycastHit2D nearest;
    for (int layer = 0; layer < int(crowd.size()); ++layer) {
      engine::RaycastHit2D one =
          Physics().CircleCast(origin, radius, direction, 6.0f, engine::LayerTable::Bit(layer));
      if (one && (!nearest || one.distance < nearest.distance)) nearest = one;
    }
    const engine::RaycastHit2D all =
        Physics().CircleCast(origin, radius, direction, 6.0f, Physics2D::kAllLayers);
    EXPECT_TRUE(same(all, nearest))
        << "cast " << i << " from (" << origin.x << ", " << origin.y << ") met "
        << (all ? all.collider->Object().Name() : "nothing") << " at " << all.distance
        << " instead of " << (nearest ? nearest.collider->Object().Name() : "nothing") << " at "
        << nearest.distance;
    met += nearest ? 1 : 0;
  }
  EXPECT_GT(met, 100);  // most casts meet someone: the crowd is dense enough to tell
}

// ---- overlap

class OverlapTest : public PhysicsTest {};

TEST_F(OverlapTest, FindsEveryColliderTouchingTheCircleOnAnyLayer) {
  // Pieces (small circles of radius 0.1) at distances 4.5, 4.95 and 5.2 from the centre.
  const glm::vec2 centre{1.0f, 2.0f};
  GameObject* near = Object("Near", centre + glm::vec2(4.5f, 0.0f));
  near->SetLayer(3);
  near->AddComponent<engine::Rigidbody2D>();
  auto* nearCollider = near->AddComponent<engine::CircleCollider2D>(0.1f);
  GameObject* edge = Object("Edge", centre + glm::vec2(0.0f, -5.05f));
  edge->SetLayer(17);
  auto* edgeCollider = edge->AddComponent<engine::CircleCollider2D>(0.1f);
  GameObject* far = Object("Far", centre + glm::vec2(-5.2f, 0.0f));
  far->AddComponent<engine::CircleCollider2D>(0.1f);

  std::vector<engine::Collider2D*> found = Physics().OverlapCircleAll(centre, 5.0f);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], nearCollider);
  EXPECT_EQ(found[1], edgeCollider);
  EXPECT_EQ(found[0]->AttachedRigidbody(), near->GetComponent<engine::Rigidbody2D>());
  EXPECT_EQ(found[1]->AttachedRigidbody(), nullptr);
}

TEST_F(OverlapTest, ColliderWithSeveralPiecesIsListedOnce) {
  GameObject* l = Object("L", {0.0f, 0.0f});
  auto* poly = l->AddComponent<engine::PolygonCollider2D>(
      std::vector<glm::vec2>{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  ASSERT_GT(poly->Fixtures().size(), 1u);
  std::vector<engine::Collider2D*> found = Physics().OverlapCircleAll({1.0f, 1.0f}, 3.0f);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], poly);
  // The notch of the L is empty.
  EXPECT_TRUE(Physics().OverlapCircleAll({1.6f, 1.6f}, 0.1f).empty());
}

TEST_F(OverlapTest, InactiveBodyIsNotFoundAndReturnsWhenActive) {
  GameObject* piece = DynamicBox("Piece", {0.0f, 0.0f}, {0.5f, 0.5f});
  piece->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
  piece->SetActive(false);
  EXPECT_TRUE(Physics().OverlapCircleAll({0.0f, 0.0f}, 1.0f).empty());
  piece->SetActive(true);
  EXPECT_EQ(Physics().OverlapCircleAll({0.0f, 0.0f}, 1.0f).size(), 1u);
}

TEST_F(OverlapTest, TriggersAreFoundUnlessQueriesSkipThem) {
  GameObject* exit = Block("Exit", {0.0f, 0.0f}, {1.0f, 1.0f});
  exit->GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
  EXPECT_EQ(Physics().OverlapCircleAll({0.0f, 0.0f}, 0.2f).size(), 1u);
  EXPECT_TRUE(Physics().CircleCast({0.0f, 2.0f}, 0.2f, {0.0f, -1.0f}, 3.0f));
  Physics().SetQueriesHitTriggers(false);
  EXPECT_TRUE(Physics().OverlapCircleAll({0.0f, 0.0f}, 0.2f).empty());
  EXPECT_FALSE(Physics().CircleCast({0.0f, 2.0f}, 0.2f, {0.0f, -1.0f}, 3.0f));
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(OverlapTest, CapsuleHasRoundEndsAlongItsDirection) {
  GameObject* upright = Object("Upright", {0.0f, 0.0f});
  upright->AddComponent<engine::CapsuleCollider2D>(glm::vec2(0.5f, 1.5f));  // ends at y = +-0.75
  GameObject* lying = Object("Lying", {5.0f, 0.0f});
  lying->AddComponent<engine::CapsuleCollider2D>(glm::vec2(1.5f, 0.5f),
                                                 engine::CapsuleDirection2D::HORIZONTAL);
  auto found = [&](glm::vec2 p) { return !Physics().OverlapCircleAll(p, 0.005f).empty(); };
  EXPECT_TRUE(found({0.0f, 0.74f}));  // the tip of the round end
  EXPECT_FALSE(found({0.0f, 0.76f}));
  EXPECT_TRUE(found({0.24f, 0.0f}));    // the straight side
  EXPECT_FALSE(found({0.23f, 0.73f}));  // where a box would have its corner
  EXPECT_TRUE(found({5.74f, 0.0f}));
  EXPECT_FALSE(found({5.73f, 0.23f}));
  // A capsule no longer than it is wide is a plain circle.
  GameObject* ball = Object("Ball", {-5.0f, 0.0f});
  auto* round = ball->AddComponent<engine::CapsuleCollider2D>(glm::vec2(1.0f, 0.8f));
  ASSERT_EQ(round->Shapes().size(), 1u);
  EXPECT_EQ(round->Shapes()[0].kind, engine::Shape2D::Kind::CIRCLE);
  EXPECT_FLOAT_EQ(round->Shapes()[0].radius, 0.5f);
}

TEST_F(OverlapTest, GeometryChangedFromCodeShowsAtOnce) {
  GameObject* block = Object("Block", {0.0f, 0.0f});
  auto* box = block->AddComponent<engine::BoxCollider2D>(glm::vec2(1.0f, 1.0f));
  EXPECT_TRUE(Physics().OverlapCircleAll({1.2f, 0.0f}, 0.05f).empty());
  box->SetSize({3.0f, 1.0f});
  EXPECT_EQ(Physics().OverlapCircleAll({1.2f, 0.0f}, 0.05f).size(), 1u);
  box->SetOffset({-2.0f, 0.0f});
  EXPECT_TRUE(Physics().OverlapCircleAll({1.2f, 0.0f}, 0.05f).empty());
  EXPECT_EQ(Physics().OverlapCircleAll({-3.2f, 0.0f}, 0.05f).size(), 1u);
}

}  // namespace
}  // namespace physics_test
