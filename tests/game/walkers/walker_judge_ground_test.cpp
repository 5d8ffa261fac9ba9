/*
 * Checks the three verdicts that JudgeGround draws from casts below a foot point: whether to show
 * the fall, whether to start falling and whether to land. The tests put a bare "Feet" object high
 * above the scene's floor, give it the ground layer as its mask and place boxes at chosen depths.
 * A physics step runs the judgement, or a test calls Judge itself.
 */
#include <gtest/gtest.h>

#include "game/walkers/judge_ground.h"
#include "tests/game/walkers/walker_fixture.h"
#include "tests/support/test_names.h"

namespace {

using walker_test::WalkerWorld;

// The expected flags follow from radius plus cast length, which gives reaches of 1.025, 0.375 and
// 0.3. Ground at 0.2 is within all three, so the feet land. At 0.35 only the landing cast misses,
// so a runner keeps running and a faller keeps falling; this gap stops flicker between the two. At
// 0.5 the runner starts to fall, but the falling animation waits until the longest cast misses
// too, as at 1.1.
struct GroundCase {
  float depth;  // of the ground's top below the foot point; < 0: no ground
  bool animeRunToFall, positionRunToFall, positionFallToRun;
};

class JudgeGroundDepth : public ::testing::TestWithParam<GroundCase> {};

// The defaults: radius 0.275, casts of 0.75, 0.1 and 0.025.
TEST_P(JudgeGroundDepth, FlatGroundBelowTheFootPoint) {
  const GroundCase c = GetParam();
  WalkerWorld w;
  const glm::vec2 foot{20.0f, 20.0f};
  engine::GameObject* feet = w.World().CreateObject("Feet");
  feet->GetTransform().SetPosition({foot, 0.0f});
  auto* judge = feet->AddComponent<game::JudgeGround>();
  judge->ColliderObject = feet;
  judge->StageDataLayerMask =
      engine::LayerTable::Bit(w.World().Layers().NameToLayer(game::LAYER_GROUND));
  if (c.depth >= 0.0f)
    w.Box("Ground", {foot.x - 2.0f, foot.y - c.depth - 1.0f}, {foot.x + 2.0f, foot.y - c.depth});
  w.Step();  // the colliders take their places; the judgement runs at every physics step
  EXPECT_EQ(judge->IsAnimeRUNtoFALL, c.animeRunToFall);
  EXPECT_EQ(judge->IsPositionRUNtoFALL, c.positionRunToFall);
  EXPECT_EQ(judge->IsPositionFALLtoRUN, c.positionFallToRun);
  // The result converts to true only when the shortest cast has hit, so it goes with the landing
  // verdict and not with the longer casts.
  EXPECT_EQ(static_cast<bool>(judge->CastResult()), c.positionFallToRun)
      << "holds the landing cast";
}

INSTANTIATE_TEST_SUITE_P(
    Depths, JudgeGroundDepth,
    ::testing::Values(GroundCase{0.2f, false, false, true}, GroundCase{0.35f, false, false, false},
                      GroundCase{0.5f, false, true, false}, GroundCase{1.1f, true, true, false},
                      GroundCase{-1.0f, true, true, false}),
    [](const ::testing::TestParamInfo<GroundCase>& inputInfo) {
      // A negative depth marks the case without ground, so it gets a name of its own instead of a
      // number.
      const float depth = inputInfo.param.depth;
      return depth < 0.0f ? std::string("NoGround") : "Depth" + testing_support::NamePart(depth);
    });

TEST(JudgeGround, OnlyActiveGroundOnTheMaskCounts) {
  WalkerWorld w;
  const glm::vec2 foot{20.0f, 20.0f};
  engine::GameObject* feet = w.World().CreateObject("Feet");
  feet->GetTransform().SetPosition({foot, 0.0f});
  auto* judge = feet->AddComponent<game::JudgeGround>();
  judge->ColliderObject = feet;
  judge->StageDataLayerMask =
      engine::LayerTable::Bit(w.World().Layers().NameToLayer(game::LAYER_GROUND));
  // A walker's body right under the feet, and a hidden block.
  engine::GameObject* other =
      w.Box("Walker", {foot.x - 0.3f, foot.y - 0.6f}, {foot.x + 0.3f, foot.y - 0.1f}, "Red", false,
            game::LAYER_PEOPLE);
  engine::GameObject* hidden =
      w.Box("Hidden", {foot.x - 2.0f, foot.y - 0.5f}, {foot.x + 2.0f, foot.y - 0.2f});
  hidden->SetActive(false);
  w.Step();
  // The walker's box starts only 0.1 below the feet, within every cast, so a fall verdict here
  // means that its layer was skipped.
  EXPECT_TRUE(judge->IsAnimeRUNtoFALL);
  EXPECT_FALSE(judge->IsPositionFALLtoRUN);
  hidden->SetActive(true);
  w.Step();
  EXPECT_FALSE(judge->IsAnimeRUNtoFALL);
  EXPECT_TRUE(judge->IsPositionFALLtoRUN);
  // The block lies deeper than the walker's box, at 0.2, yet it is the one reported, so the nearer
  // box does not hide it.
  EXPECT_EQ(judge->CastResult().collider->Object().Name(), "Hidden");
  (void)other;
}

TEST(JudgeGround, EachCastReadsTheFeetWhereTheyAreNow) {
  // The casts follow the feet: moved between two steps, the judgement sees the new place.
  WalkerWorld w;
  engine::GameObject* feet = w.World().CreateObject("Feet");
  feet->GetTransform().SetPosition({20.0f, 20.0f, 0.0f});
  auto* judge = feet->AddComponent<game::JudgeGround>();
  judge->ColliderObject = feet;
  judge->StageDataLayerMask =
      engine::LayerTable::Bit(w.World().Layers().NameToLayer(game::LAYER_GROUND));
  w.Box("Ground", {18.0f, 18.0f}, {22.0f, 19.8f});
  w.Step();
  EXPECT_TRUE(judge->IsPositionFALLtoRUN);
  feet->GetTransform().SetPosition({30.0f, 20.0f, 0.0f});
  // Judged directly, without a step in between: at x 30 the feet are past the ground's end at 22,
  // so the verdict must come from the transform's present position.
  judge->Judge();
  EXPECT_FALSE(judge->IsPositionFALLtoRUN);
  EXPECT_TRUE(judge->IsAnimeRUNtoFALL);
}

}  // namespace
