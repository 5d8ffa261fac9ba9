/*
 * Checks what happens when a walker reaches the goal: the count, the sound, the ripple or
 * celebration, and the move to the clear state. No walker has to run there; the tests call
 * DecreasePeople directly and compare the goal, the star display and the static
 * MainManager::gameState. Since that state decides whether a walker counts, a test must first play
 * past the start or set the state itself. The remaining tests follow the goal's turning hue and
 * the material it shares with the ripple.
 */
#include "game/stageplay/goal.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/stageplay/main_manager.h"
#include "game/stageplay/ui_star_people.h"
#include "tests/game/stageplay/stage_play_test_support.h"

namespace {

using game::GameState;
using game::Goal;
using game::MainManager;
using stage_play_test::CountNamed;
using stage_play_test::FindComponent;
using stage_play_test::OpenPlayScene;
using stage_play_test::SoundsPlayed;
using stage_play_test::Thresholds;
using testing_support::GameFixture;

// Needs a loaded play scene, since the component found is used without a check.
Goal& GoalOf(GameFixture& inputFixture) {
  return *FindComponent<Goal>(inputFixture.World(), "Goal");
}

TEST(Goal, CountsWalkersWithSoundsRipplesAndTheClear) {
  struct Case {
    glm::ivec3 stars;
    std::vector<int> sounds;
  };
  // Sound 10 is an ordinary walker, 11 one that reaches a star threshold, 12 the last. With (2, 4,
  // 6) walkers 2 and 4 give 11 and walker 6 gives 12. Thresholds that fall together sound once:
  // (2, 2, 5) has a single 11, and (3, 3, 3) only the final 12.
  for (const Case& c : {Case{{2, 4, 6}, {10, 11, 10, 11, 10, 12}}, Case{{3, 3, 3}, {10, 10, 12}},
                        Case{{2, 2, 5}, {10, 11, 10, 10, 12}}}) {
    SCOPED_TRACE(testing::Message() << c.stars.x << c.stars.y << c.stars.z);
    GameFixture fixture;
    OpenPlayScene(fixture, "Stage7", Thresholds(c.stars));
    fixture.RunFor(1.5);
    ASSERT_EQ(MainManager::gameState, GameState::INGAME);
    // The start of the stage has already made sounds; they are cut off the front of the list below
    // so that just the goal's own remain.
    const std::vector<int> before = SoundsPlayed(fixture);
    Goal& goal = GoalOf(fixture);
    const int walkers = c.stars.z;
    // No frame is stepped inside this loop. Earlier ripples are therefore still there to be
    // counted, and MainManager has no turn in which to move PRE_CLEAR on.
    for (int k = 1; k <= walkers; ++k) {
      SCOPED_TRACE(k);
      goal.DecreasePeople();
      EXPECT_EQ(goal.exitPeopleCount, k);
      // Every walker but the last gets a thin ripple; the last one the celebration.
      EXPECT_EQ(CountNamed(fixture.World(), "Effect Thin Circle"), std::min(k, walkers - 1));
      EXPECT_EQ(CountNamed(fixture.World(), "Effect Goal"), k == walkers ? 1 : 0);
      EXPECT_EQ(MainManager::gameState, k == walkers ? GameState::PRE_CLEAR : GameState::INGAME);
    }
    std::vector<int> sounds = SoundsPlayed(fixture);
    sounds.erase(sounds.begin(), sounds.begin() + long(before.size()));
    EXPECT_EQ(sounds, c.sounds);
    EXPECT_EQ(FindComponent<game::UIStarPeople>(fixture.World(), "Star People")->exitPeopleCount,
              walkers);
  }
}

TEST(Goal, WalkersLeavingOutsideThePlayStatesAreNotCounted) {
  for (GameState state : {GameState::PRE_START, GameState::PRE_START2, GameState::TUTORIAL_WAIT,
                          GameState::TUTORIAL_COLOR, GameState::PRE_GOOD, GameState::SAVE_STATE,
                          GameState::CLEAR, GameState::NEXT_STAGE}) {
    SCOPED_TRACE(game::GameStateName(state));
    GameFixture fixture;
    // With a first threshold of 1 even a single walker counted by mistake would earn a star.
    OpenPlayScene(fixture, "Stage7", Thresholds({1, 2, 3}));
    const size_t sounds = SoundsPlayed(fixture).size();
    // Set directly and used without a step in between, so the state machine cannot change it
    // before the call.
    MainManager::gameState = state;
    GoalOf(fixture).DecreasePeople();
    EXPECT_EQ(GoalOf(fixture).exitPeopleCount, 0);
    EXPECT_EQ(SoundsPlayed(fixture).size(), sounds);
    EXPECT_EQ(CountNamed(fixture.World(), "Effect Thin Circle"), 0);
    EXPECT_EQ(FindComponent<game::UIStarPeople>(fixture.World(), "Star People")->exitPeopleCount,
              0);
  }
}

TEST(Goal, HueTurnsOneStepPerFrameEvenWhilePaused) {
  GameFixture fixture;
  OpenPlayScene(fixture, "Stage7", Thresholds({1, 2, 3}));
  Goal& goal = GoalOf(fixture);
  auto* renderer = goal._Renderer.Get();
  ASSERT_NE(renderer, nullptr);
  fixture.World().SetTimeScale(0.0f);
  const float before = goal.colorH;
  fixture.Step();
  // The colour shown belongs to the hue held before the step; the hue moves on afterwards. The
  // move of 0.001 is per frame and not scaled by time, or it would stand still at time scale 0.
  EXPECT_EQ(renderer->Material()->Color(), engine::render::HsvToRgb(before, 1.0f, 0.5f));
  EXPECT_FLOAT_EQ(goal.colorH, before + 0.001f);
  // Past a full turn it starts again from 0.
  goal.colorH = 0.9995f;
  fixture.Step();
  EXPECT_EQ(renderer->Material()->Color(), engine::render::HsvToRgb(0.9995f, 1.0f, 0.5f));
  // 0.9995 + 0.001 passes 1, and the hue then becomes exactly 0; the surplus of 0.0005 is not
  // carried over.
  EXPECT_EQ(goal.colorH, 0.0f);
  // Only the goal's own copy changes, never the material it shares with others.
  EXPECT_TRUE(renderer->HasOwnMaterial());
}

TEST(Goal, ThinRippleWearsTheGoalsOwnMaterial) {
  GameFixture fixture;
  OpenPlayScene(fixture, "Stage7", Thresholds({2, 4, 6}));
  fixture.RunFor(1.5);
  // The last threshold is 6, so this first walker gets a ripple and not the celebration.
  GoalOf(fixture).DecreasePeople();
  auto* ring = FindComponent<engine::render::Renderer>(fixture.World(), "Effect Thin Circle");
  ASSERT_NE(ring, nullptr);
  // Compares the material itself and not its colour: sharing it makes the ring follow the goal's
  // hue.
  EXPECT_EQ(ring->SharedMaterial(), GoalOf(fixture)._Renderer->Material());
  const glm::vec3 at = ring->Object().GetTransform().Position();
  EXPECT_EQ(at.z, -1.0f);
}

}  // namespace
