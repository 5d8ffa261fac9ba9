/*
 * Follows walkers through their whole life on real physics: falling, landing, running, turning at
 * walls, and then dying or leaving through the exit. Most tests spawn one at a chosen spot, wait
 * until it runs and then step frame by frame, watching its state, the sounds started, the camera's
 * shake and the objects left in the world. A walker can be destroyed during any step, so the tests
 * hold it through a reference and check that before use. The last part counts the meshes of its
 * figure at different quality levels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/animation/animator.h"
#include "engine/core/ref.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween_system.h"
#include "game/walkers/judge_ground.h"
#include "tests/game/walkers/walker_fixture.h"
#include "tests/support/test_names.h"

namespace {

using game::PeopleState;
using game::PositionState;
using walker_test::FloorTop;
using walker_test::WalkerWorld;
using L = testing_support::WalkerTestLayout;

// Checks the reference first, so it can be polled while the walker may die; a dead one simply
// counts as not running.
bool Running(engine::Ref<game::People>& p) {
  return p && p->positionState == PositionState::RUN;
}

TEST(WalkerRun, NewWalkerFallsLandsFacesYawZeroAndRunsTowardsPlusX) {
  WalkerWorld w;
  engine::Ref<game::People> p = w.Spawn({-5.0f, 0.5f});
  w.Step();
  EXPECT_FALSE(p->isRight);
  EXPECT_NEAR(p->GetTransform().EulerAngles().y, 0.0f, 1e-3f);
  EXPECT_EQ(p->positionState, PositionState::FALL);
  EXPECT_EQ(p->peopleState, PeopleState::PLAYING);

  ASSERT_TRUE(w.StepUntil([&] { return Running(p); }));
  // Landed on the floor: its soles are on the floor's top.
  EXPECT_NEAR(p->GetTransform().Position().y, FloorTop(), 0.03f);
  // Lets the landing settle before the start of the measured stretch is noted.
  w.Step(5);
  const float x0 = p->GetTransform().Position().x;
  w.Step(50);  // one second of physics steps
  const glm::vec3 at = p->GetTransform().Position();
  // 50 steps of 0.02 s make one second, so the distance equals the speed of 1.5 units per second.
  EXPECT_NEAR(at.x - x0, 1.5f, 0.01f);
  EXPECT_NEAR(at.y, FloorTop(), 0.03f) << "a running walker neither sinks nor hops";
  EXPECT_NEAR(p->_Rigidbody2D->Velocity().x, 1.5f, 1e-4f);
  EXPECT_TRUE(p->_Animator->GetBool("isGround"));
  EXPECT_EQ(p->_Animator->CurrentStateName(), "Run1");
}

TEST(WalkerRun, TurnsAtAWallOnItsFirstRunningStep) {
  WalkerWorld w;
  engine::Ref<game::People> p = w.Spawn({L::kWallMinX - 1.5f, FloorTop() + 0.3f});
  ASSERT_TRUE(w.StepUntil([&] { return Running(p); }));
  // The wall is 1.5 units ahead, about 50 frames of running, so 100 frames leave ample room.
  ASSERT_TRUE(w.StepUntil([&] { return p->isWallHit; }, 100)) << "never reached the wall";
  EXPECT_GT(p->moveSpeed, 0.0f) << "the contact only latches";
  // The contact is reported after the walker's own part of that physics step, so the turn comes
  // one step later, and the flag is cleared with it.
  w.Step();  // the next physics step acts on it
  EXPECT_FALSE(p->isWallHit);
  EXPECT_FLOAT_EQ(p->moveSpeed, -1.5f);
  EXPECT_TRUE(p->isRight);
  EXPECT_NEAR(std::fabs(p->GetTransform().EulerAngles().y), 180.0f, 1e-3f);
  w.Step(40);
  // 40 steps at 1.5 units per second take it 1.2 units back, comfortably past the 0.8 asked for.
  EXPECT_LT(p->GetTransform().Position().x, L::kWallMinX - 0.8f) << "runs back towards -x";
  EXPECT_TRUE(p->isRight);
}

TEST(WalkerRun, AWallTouchedWhileFallingTurnsItOnceAfterLanding) {
  WalkerWorld w;
  // Its front probe slides down the wall for the whole fall: a contact that lasts.
  engine::Ref<game::People> p = w.Spawn({L::kWallMinX - 0.25f, FloorTop() + 2.0f});
  int turns = 0;
  bool latchedInAir = false;
  int landedAt = -1;
  w.Step();
  bool lastRight = p->isRight;
  // Runs for 40 frames beyond the landing, so that a second turn caused by the same lasting
  // contact would still be counted. The fall of 2 units takes about 0.64 s, or 32 frames, well
  // inside the limit of 150.
  for (int i = 0; i < 150 && (landedAt < 0 || i < landedAt + 40); ++i) {
    // Taken before the step, since the landing frame is the one that begins in FALL and ends in
    // RUN.
    const bool wasFalling = p->positionState == PositionState::FALL;
    w.Step();
    if (p->isRight != lastRight) ++turns;
    lastRight = p->isRight;
    if (landedAt < 0 && p->positionState == PositionState::FALL) {
      latchedInAir = latchedInAir || p->isWallHit;
      EXPECT_GT(p->moveSpeed, 0.0f) << "turned in the air at frame " << i;
    }
    if (landedAt < 0 && wasFalling && p->positionState == PositionState::RUN) {
      landedAt = i;
      EXPECT_LT(p->moveSpeed, 0.0f) << "the first running step turns";
    }
  }
  EXPECT_TRUE(latchedInAir);
  EXPECT_GE(landedAt, 0);
  EXPECT_EQ(turns, 1);
  EXPECT_LT(p->GetTransform().Position().x, L::kWallMinX - 0.8f);
}

TEST(WalkerRun, FallsWhereTheFloorEndsAndDiesBelowThePlayfieldWithoutBurst) {
  WalkerWorld w;
  engine::Ref<game::People> p = w.Spawn({L::kLeftFloorMaxX - 1.5f, FloorTop() + 0.2f});
  ASSERT_TRUE(w.StepUntil([&] { return Running(p); }));
  ASSERT_TRUE(w.StepUntil([&] { return p->positionState == PositionState::FALL; }, 100));
  const float x = p->GetTransform().Position().x;
  EXPECT_GT(x, L::kLeftFloorMaxX);
  EXPECT_LT(x, L::kLeftFloorMaxX + 0.3f) << "falls as soon as its feet leave the floor";

  // Refers to the game object itself, so the loop can tell when the whole object is gone and not
  // just its component.
  engine::Ref<engine::GameObject> walker = &p->Object();
  float lastY = 0.0f;
  bool shaking = false;
  for (int i = 0; i < 200 && walker; ++i) {
    // Noted before the step, so after the loop it holds the last height at which the walker was
    // still there. The margin of 0.3 in the check below allows for the distance fallen within one
    // frame.
    lastY = walker->GetTransform().Position().y;
    w.Step();
    // Overwritten on every pass, so the value that remains is that of the frame in which the
    // walker died.
    shaking =
        w.Game().Tweens().IsTweening(w.Camera(), engine::tween::TweenSystem::Kind::SHAKE_POSITION);
  }
  EXPECT_FALSE(walker) << "removed";
  EXPECT_GT(lastY, game::People::kDestroyY - 0.3f) << "died as soon as it was below -5.6";
  EXPECT_EQ(w.PlaysOfSound(9), 1);
  EXPECT_TRUE(shaking) << "the camera shakes from the frame of the death";
  EXPECT_EQ(w.World().Find("Effect Explosion"), nullptr);
  w.Step(20);
  EXPECT_EQ(w.Camera().GetTransform().Position(), glm::vec3(0.0f, 0.0f, -10.0f))
      << "the shake ends where it started";
}

// Notes the walker's position in every frame, before the walker's own frame step.
class PositionNote : public engine::Component {
 public:
  // The target is not owned and is written on every Update, so it must outlive the stepping of the
  // world.
  explicit PositionNote(glm::vec3* inputOut) : out_(inputOut) {}
  void Update() override { *out_ = GetTransform().Position(); }

 private:
  glm::vec3* out_;
};

TEST(WalkerRun, ABuriedWalkerDiesWithTheBurstAboveIt) {
  WalkerWorld w;
  // A lower order runs earlier. The noted position is therefore the one the walker has when its
  // own frame step decides on its death, which is where the burst must appear.
  w.World().SetExecutionOrder<PositionNote>(-10);
  engine::Ref<game::People> p = w.Spawn({L::kBlockCenter.x - 0.4f, FloorTop() + 0.1f});
  glm::vec3 last{0.0f};
  p->Object().AddComponent<PositionNote>(&last);
  ASSERT_TRUE(w.StepUntil([&] { return Running(p); }));
  w.Step(5);
  // Inactive objects are not found by name.
  engine::GameObject* block = nullptr;
  for (engine::GameObject* o : w.World().RootObjects())
    if (o->Name() == "Block Reappear") block = o;
  ASSERT_NE(block, nullptr);
  block->SetActive(true);

  engine::GameObject* burst = nullptr;
  for (int i = 0; i < 10 && !burst; ++i) {
    w.Step();
    burst = w.World().Find("Effect Explosion");
  }
  ASSERT_NE(burst, nullptr) << "the walker was not buried";
  EXPECT_FALSE(p);
  const glm::vec3 b = burst->GetTransform().Position();
  // The burst takes the walker's last x, sits 0.75 above its last y and has a fixed z of its own.
  EXPECT_NEAR(b.x, last.x, 1e-5f);
  EXPECT_NEAR(b.y, last.y + 0.75f, 1e-5f);
  EXPECT_FLOAT_EQ(b.z, -0.5f);
  EXPECT_EQ(w.PlaysOfSound(9), 1);
  EXPECT_TRUE(
      w.Game().Tweens().IsTweening(w.Camera(), engine::tween::TweenSystem::Kind::SHAKE_POSITION));

  engine::Ref<engine::GameObject> burstRef = burst;
  // Brackets the lifetime from both sides: two frames short of the duration the burst is still
  // there, and three steps later, one frame past it, it is gone. A duration of 1 s would be
  // checked after 48 and 51 frames.
  w.Step(int(game::kExplosionDuration / 0.02f) - 2);
  EXPECT_TRUE(burstRef) << "lives for its particles' duration";
  w.Step(3);
  EXPECT_FALSE(burstRef);
}

// Expected number of starts of the landing sound for a drop from a given height, with the walker's
// own sound switch on or off.
struct LandingCase {
  float dropHeight;
  bool isSound;
  int sounds;
};

class WalkerLanding : public ::testing::TestWithParam<LandingCase> {};

TEST_P(WalkerLanding, SoundOnlyAfterALongFallAndOnlyWithIsSound) {
  const LandingCase c = GetParam();
  WalkerWorld w;
  engine::Ref<game::People> p = w.Spawn({-5.0f, FloorTop() + c.dropHeight});
  p->isSound = c.isSound;
  int frames = 0;
  ASSERT_TRUE(w.StepUntil([&] {
    // Counts checks rather than steps, so it is one too high; it only feeds the failure message.
    ++frames;
    return Running(p);
  }));
  w.Step(20);
  EXPECT_EQ(w.PlaysOfSound(13), c.sounds) << "fell for about " << frames * 0.02f << " s";
  // The fall time must be back at zero after landing, or short falls would add up to a long one
  // and sound wrongly.
  EXPECT_FLOAT_EQ(p->fallTimeElapsed, 0.0f);
}

// Under gravity 9.81 a drop of 0.3 takes about 0.25 s, 3.0 about 0.78 s.
INSTANTIATE_TEST_SUITE_P(Falls, WalkerLanding,
                         ::testing::Values(LandingCase{0.3f, true, 0}, LandingCase{3.0f, true, 1},
                                           LandingCase{3.0f, false, 0}),
                         [](const ::testing::TestParamInfo<LandingCase>& inputInfo) {
                           return "Drop" + testing_support::NamePart(inputInfo.param.dropHeight) +
                                  (inputInfo.param.isSound ? "_WithSound" : "_Silent");
                         });

TEST(WalkerLife, TheExitWinsOverADeathInTheSameFrame) {
  WalkerWorld w;
  auto* goal = w.AddGoal();
  engine::Ref<game::People> p = w.Spawn({-5.0f, FloorTop() + 0.1f});
  w.Step(3);
  // Puts three events into one frame: a height below the limit of -5.6, a pending exit and a
  // pending burial. The exit must be handled first and keep both deaths from happening, so the
  // goal counts the walker and the death sound stays silent.
  p->GetTransform().SetPosition({-5.0f, -8.0f, 0.0f});
  p->OnTriggerEnterExit();
  p->OnCollisionStayGround();
  w.Step();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->peopleState, PeopleState::ENDEFFECT);
  EXPECT_EQ(goal->count, 1);
  // The latch is used up by the frame that handles it, which keeps the walker from being counted
  // again while its effect runs.
  EXPECT_FALSE(p->isExit);
  EXPECT_EQ(w.PlaysOfSound(9), 0);
  w.Step(10);
  EXPECT_FALSE(p);
  EXPECT_EQ(goal->count, 1) << "counted once";
}

TEST(WalkerLife, WithoutAGoalTheLeavingEffectStillRuns) {
  WalkerWorld w;
  engine::Ref<game::People> p = w.Spawn({-5.0f, FloorTop() + 0.1f});
  w.Step(3);
  p->OnTriggerEnterExit();
  // With no goal in the world there is nobody to count the walker, and the change to ENDEFFECT
  // must not depend on one.
  w.Step();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->peopleState, PeopleState::ENDEFFECT);
  w.Step(10);
  EXPECT_FALSE(p);
}

// The frame that handles the exit is not part of framesToVanish; the frame in which the walker
// disappears is.
struct EndEffectCase {
  double frameStep;
  int framesToVanish;  // after the frame that counted the exit
};

class WalkerLeaving : public ::testing::TestWithParam<EndEffectCase> {};

TEST_P(WalkerLeaving, VanishesOnTheFifthGrowthStepAtMostOnePerFrame) {
  const EndEffectCase c = GetParam();
  WalkerWorld w(c.frameStep);
  engine::Ref<game::People> p = w.Spawn({-5.0f, FloorTop() + 0.1f});
  // Spawned in the same default colour, so it would show the glow if the two walkers shared a
  // material.
  engine::Ref<game::People> other = w.Spawn({-3.0f, FloorTop() + 0.1f});
  w.Step(3);
  p->OnTriggerEnterExit();
  w.Step();
  ASSERT_EQ(p->peopleState, PeopleState::ENDEFFECT);
  const auto material = p->_Renderer->Material();
  EXPECT_EQ(material->Name(), "Red (Instance)");
  EXPECT_TRUE(material->IsKeywordEnabled("_EMISSION"));
  int frames = 0;
  int steps = 0;
  float lastIncrease = 0.0f;
  // The limit of 40 frames ends the loop if the walker never vanishes; the check after it then
  // fails.
  while (p && frames < 40) {
    w.Step();
    ++frames;
    // The frame of the removal has been counted by now, but its growth step can no longer be read.
    // That is why four steps are seen although the fifth removes the walker.
    if (!p) break;
    if (p->scaleIncrease != lastIncrease) {
      ++steps;
      EXPECT_NEAR(p->scaleIncrease - lastIncrease, 0.075f, 1e-6f) << "one step per frame at most";
      lastIncrease = p->scaleIncrease;
      const glm::vec3 s = p->GetTransform().LocalScale();
      // The increase itself grows by 0.075 per step and is taken off z each time, so the losses
      // add up as 1 + 2 + 3 + 4 parts. That leaves 0.925, 0.775, 0.55 and 0.25; a fifth step would
      // come to -0.125, below zero.
      EXPECT_NEAR(s.z, 1.0f - 0.075f * float(steps * (steps + 1) / 2), 1e-5f);
      const glm::vec4 glow = material->EmissionColor();
      // The glow rises evenly with the steps, reaching 0.8 red and 0.4 green at the fourth.
      EXPECT_NEAR(glow.r, 0.2f * float(steps), 1e-5f);
      EXPECT_NEAR(glow.g, 0.1f * float(steps), 1e-5f);
    }
  }
  EXPECT_FALSE(p);
  EXPECT_EQ(steps, 4) << "the fifth step removes it";
  EXPECT_EQ(frames, c.framesToVanish);
  // The glow went to that walker's own copy only.
  const auto& otherMaterial = other->_Renderer->Material();
  EXPECT_EQ(otherMaterial->EmissionColor(), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_FALSE(otherMaterial->IsKeywordEnabled("_EMISSION"));
  EXPECT_FALSE(game::ColorMaterials()[1]->IsKeywordEnabled("_EMISSION"));
}

// At 100 frames per second the five steps are spread over 10 frames. At 60 each frame brings one
// step, and at 20 it is still only one, because a long frame does not catch up on missed steps.
INSTANTIATE_TEST_SUITE_P(FrameSteps, WalkerLeaving,
                         ::testing::Values(EndEffectCase{1.0 / 100.0, 10},
                                           EndEffectCase{1.0 / 60.0, 5},
                                           EndEffectCase{1.0 / 20.0, 5}),
                         [](const ::testing::TestParamInfo<EndEffectCase>& inputInfo) {
                           // Rounding turns the inverted frame step back into a whole number,
                           // which gives names such as "60FramesPerSecond".
                           return std::to_string(std::lround(1.0 / inputInfo.param.frameStep)) +
                                  "FramesPerSecond";
                         });

// Triangles and mesh parts of a walker's figure, made at a quality level.
struct FigureCount {
  size_t triangles = 0, parts = 0;
};

// Sets the level before spawning, so that the figure is made for it, then walks the object tree
// and adds up each mesh it meets. Every call has a fresh world, so no figure from another level is
// reused.
FigureCount FigureAtQuality(int quality) {
  WalkerWorld w;
  w.Game().Device().SetQualityLevel(quality);
  game::People* p = w.Spawn({0.0f, 0.5f});
  FigureCount count;
  // Held in a std::function because the lambda calls itself by name for the children, which plain
  // auto would not allow.
  std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& o) {
    if (auto* r = o.GetComponent<engine::render::MeshRenderer>()) {
      // The list holds three indices per triangle.
      count.triangles += r->SharedMesh()->Triangles().size() / 3;
      ++count.parts;
    }
    for (engine::GameObject* child : o.Children()) walk(*child);
  };
  walk(p->Object());
  return count;
}

}  // namespace

// The medium and low levels both draw a picture of 450 rows: both get the coarse figure.
TEST(WalkerFigure, AtTheLevelsWithSmallerPicturesTheSamePartsAreMadeOfAboutHalfTheTriangles) {
  const FigureCount high = FigureAtQuality(4), medium = FigureAtQuality(3),
                    low = FigureAtQuality(2);
  EXPECT_EQ(medium.triangles, low.triangles) << "the medium level draws the low level's figure";
  EXPECT_EQ(low.parts, high.parts) << "the same parts, only coarser";
  // Multiplies before dividing, as 6 / 10 alone would be 0 in whole numbers. For a fine figure of
  // 1000 triangles the coarse one must have between 400 and 600.
  EXPECT_LT(low.triangles, high.triangles * 6 / 10);
  EXPECT_GT(low.triangles, high.triangles * 4 / 10);
}
