/*
 * Checks what a walker makes of the things it touches: solid boxes, triggers, ground that closes
 * around it and other walkers. Contacts only latch a flag on the walker, and a later step acts on
 * it, so the tests step the world before they look at turns, deaths or exits. Walkers are held
 * through references that turn false once the walker is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/ref.h"
#include "tests/game/walkers/walker_fixture.h"
#include "tests/support/test_names.h"

namespace {

using game::PeopleState;
using game::PositionState;
using walker_test::FloorTop;
using walker_test::WalkerWorld;

// False for a destroyed walker too, so waiting on one runs into the frame limit and fails instead
// of reading a dead object.
bool Running(engine::Ref<game::People>& p) {
  return p && p->positionState == PositionState::RUN;
}

// The tag and the trigger flag describe the box; turns and exits are the expected outcome, each at
// most once.
struct ObstacleCase {
  const char* tag;
  bool trigger;
  bool turns;
  bool exits;
};

class WalkerObstacle : public ::testing::TestWithParam<ObstacleCase> {};

// A box ahead of a running walker, tall enough to meet its front probe and its body.
TEST_P(WalkerObstacle, OnlyPlainSolidsAreWallsAndOnlyTheExitTriggerIsTheExit) {
  const ObstacleCase c = GetParam();
  WalkerWorld w;
  w.Box("Obstacle", {-3.0f, FloorTop()}, {-2.0f, FloorTop() + 2.0f}, c.tag, c.trigger);
  engine::Ref<game::People> p = w.Spawn({-4.5f, FloorTop() + 0.1f});
  ASSERT_TRUE(w.StepUntil([&] { return Running(p); }));
  int exits = 0;
  int turns = 0;
  bool lastRight = p->isRight;
  // A walker covers 1.5 units per second, so 100 frames of 0.02 s give 3 units: enough to reach
  // the box 1.5 units ahead and, after a turn, to run clear of it. Leaving PLAYING ends the loop,
  // so an exit is counted once.
  for (int i = 0; i < 100 && p && p->peopleState == PeopleState::PLAYING; ++i) {
    w.Step();
    if (!p) break;
    if (p->isRight != lastRight) ++turns;
    lastRight = p->isRight;
    if (p->peopleState != PeopleState::PLAYING) ++exits;
  }
  EXPECT_EQ(turns, c.turns ? 1 : 0);
  EXPECT_EQ(exits, c.exits ? 1 : 0);
  if (!c.exits) {
    ASSERT_TRUE(p) << "neither dead nor gone";
    EXPECT_EQ(p->peopleState, PeopleState::PLAYING);
    EXPECT_FALSE(p->isBuried);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tags, WalkerObstacle,
    ::testing::Values(ObstacleCase{"Blue", false, true, false},       // a wall
                      ObstacleCase{"Untagged", false, true, false},   // a wall too
                      ObstacleCase{"Entrance", false, false, false},  // pressed against, no turn
                      ObstacleCase{"Exit", false, false, false},      // a solid exit is no wall
                      ObstacleCase{"Exit", true, false, true},        // the exit trigger
                      ObstacleCase{"Entrance", true, false, false},
                      ObstacleCase{"Blue", true, false, false}),
    [](const ::testing::TestParamInfo<ObstacleCase>& inputInfo) {
      return testing_support::NamePart(inputInfo.param.tag) +
             (inputInfo.param.trigger ? "_Trigger" : "_Solid");
    });

TEST(WalkerBuried, GroundThatAppearsAroundItBuriesButTheEntranceAndExitDoNot) {
  // In the open air, so that nothing but the box can touch it while the box pushes it out.
  for (const char* tag : {"Entrance", "Exit", "Green"}) {
    WalkerWorld w;
    engine::Ref<game::People> p = w.Spawn({30.0f, 30.0f});
    w.Step();
    // The walker has already begun to fall, so the box is placed around where it is now, not where
    // it was spawned.
    const glm::vec3 at = p->GetTransform().Position();
    w.Box("Around", {at.x - 1.0f, at.y - 0.5f}, {at.x + 1.0f, at.y + 1.5f}, tag);
    w.Step(4);
    const bool buries = std::string(tag) == "Green";
    EXPECT_EQ(!p, buries) << tag;
    if (p) {
      EXPECT_FALSE(p->isBuried) << tag;
      EXPECT_FALSE(p->isWallHit) << tag;
    }
  }
}

TEST(WalkerBuried, OneReportIsEnoughAndTheDeathComesInTheNextFrame) {
  WalkerWorld w;
  engine::Ref<game::People> p = w.Spawn({-5.0f, FloorTop() + 0.1f});
  ASSERT_TRUE(w.StepUntil([&] { return Running(p); }));
  p->OnCollisionStayGround();
  EXPECT_EQ(p->peopleState, PeopleState::PLAYING) << "the entry point only latches";
  w.Step();
  EXPECT_FALSE(p);
  EXPECT_NE(w.World().Find("Effect Explosion"), nullptr);
}

TEST(WalkerOthers, WalkersRunThroughEachOther) {
  WalkerWorld w;
  engine::Ref<game::People> a = w.Spawn({-5.0f, FloorTop() + 0.1f});
  engine::Ref<game::People> b = w.Spawn({-3.0f, FloorTop() + 0.1f});
  ASSERT_TRUE(w.StepUntil([&] { return Running(a) && Running(b); }));
  b->OnCollisionEnterWall();  // b turns and runs into a
  // They start 2 units apart and close at 3 units per second, so they meet after about 0.7 s and
  // are well past each other after 2 s.
  w.Step(100);
  ASSERT_TRUE(a && b);
  // Despite its name, isRight is false while running towards +x and true after the turn.
  EXPECT_FALSE(a->isRight) << "a walker is no wall";
  EXPECT_TRUE(b->isRight);
  EXPECT_GT(a->GetTransform().Position().x, b->GetTransform().Position().x);
  EXPECT_EQ(a->peopleState, PeopleState::PLAYING);
  EXPECT_EQ(b->peopleState, PeopleState::PLAYING);
}

}  // namespace
