/*
 * Runs tweens frame by frame in a headless game and checks poses, completion calls and the number
 * of live tweens. Each test builds a TweenGame, starts tweens through TweenSystem, calls Step for
 * a chosen number of frames, then looks at transforms and at what the completion handlers
 * recorded. Frame lengths are fixed, so a duration becomes a frame count: 0.5 s is 30 frames of
 * 1/60 s. Many checks therefore stop one frame short of the end, then take the last step alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/tween/tween_system.h"
#include "tests/support/headless_game.h"

using engine::GameObject;
using engine::tween::OnComplete;
using engine::tween::TweenSystem;

namespace {

class Listener : public engine::Component {
 public:
  // A count and not a flag, so that a completion delivered twice is noticed.
  int completed = 0;
  void OnCompleteHandler() { ++completed; }
};

// Sets up one object with a Listener in a fresh game. The pointers lead into game, so they must
// not be used after this struct is gone.
struct TweenGame {
  explicit TweenGame(double frameStep = 1.0 / 60.0) : game(frameStep) {
    tweens = &game.Tweens();
    object = game.World().CreateObject("Target");
    listener = object->AddComponent<Listener>();
  }
  engine::Transform& Pose() { return object->GetTransform(); }

  testing_support::HeadlessGame game;
  TweenSystem* tweens;
  GameObject* object;
  Listener* listener;
};

struct ScaleCase {
  float duration;
  double frameStep;
  int frames;  // frames whose steps add up to the duration
};

class ScaleToTiming : public ::testing::TestWithParam<ScaleCase> {};

}  // namespace

TEST_P(ScaleToTiming, EasesOutAndLandsExactlyOnTheEndAtItsDuration) {
  const ScaleCase& c = GetParam();
  TweenGame g(c.frameStep);
  // ScaleTo takes only x and y. The odd z of 7 shows whether it leaves depth alone.
  g.Pose().SetLocalScale({1, 1, 7});
  g.tweens->ScaleTo(*g.object, 4, 0.5f, c.duration,
                    OnComplete(g.listener, &Listener::OnCompleteHandler));

  g.game.Step();
  // Ease-out: the first step covers more than its share of the way.
  double linear = 3.0 * c.frameStep / c.duration;
  EXPECT_GT(g.Pose().LocalScale().x - 1.0, linear);

  // One frame has run already, so this stops one short of the end: 1 + 28 = 29 of 30.
  g.game.Step(c.frames - 2);
  EXPECT_NE(g.Pose().LocalScale().x, 4.0f);
  EXPECT_EQ(g.listener->completed, 0);

  g.game.Step();
  // Exact equality is meant: the last frame must give the end value itself, not one that is off by
  // rounding.
  EXPECT_EQ(g.Pose().LocalScale(), glm::vec3(4, 0.5f, 7));
  EXPECT_EQ(g.listener->completed, 1);
  EXPECT_FALSE(g.tweens->IsTweening(*g.object));

  // Further frames must neither move the object nor call the handler again.
  g.game.Step(10);
  EXPECT_EQ(g.Pose().LocalScale(), glm::vec3(4, 0.5f, 7));
  EXPECT_EQ(g.listener->completed, 1);
}

// The frame count also names each case, and test names must be unique, so a new case needs a count
// not used here yet.
INSTANTIATE_TEST_SUITE_P(
    Durations, ScaleToTiming,
    ::testing::Values(ScaleCase{0.5f, 1.0 / 60.0, 30}, ScaleCase{0.05f, 1.0 / 60.0, 3},
                      ScaleCase{0.5f, 0.02, 25}, ScaleCase{2.0f, 1.0 / 60.0, 120}),
    [](const auto& info) { return std::to_string(info.param.frames) + "Frames"; });

TEST(Tween, PunchAndShakeMoveAwayAndReturnExactlyToTheStart) {
  for (auto kind : {TweenSystem::Kind::PUNCH_SCALE, TweenSystem::Kind::SHAKE_POSITION}) {
    SCOPED_TRACE(int(kind));
    TweenGame g;
    // Neither value is a default pose, so a tween that returned to scale 1 or to the origin would
    // fail.
    const glm::vec3 scale(2, 3, 4), position(1.5f, -2, 0.25f);
    g.Pose().SetLocalScale(scale);
    g.Pose().SetLocalPosition(position);
    auto done = OnComplete(g.listener, &Listener::OnCompleteHandler);
    if (kind == TweenSystem::Kind::PUNCH_SCALE)
      g.tweens->PunchScale(*g.object, {1.5f, 1.5f}, 0.5f, done);
    else
      g.tweens->ShakePosition(*g.object, {0.3f, 0.3f}, 0.25f, done);
    // At 1/60 s a frame, 0.5 s gives 30 frames and 0.25 s gives 15.
    int frames = kind == TweenSystem::Kind::PUNCH_SCALE ? 30 : 15;

    float furthest = 0.0f;
    for (int i = 0; i < frames - 1; ++i) {
      g.game.Step();
      glm::vec3 off = kind == TweenSystem::Kind::PUNCH_SCALE ? g.Pose().LocalScale() - scale
                                                             : g.Pose().LocalPosition() - position;
      EXPECT_EQ(off.z, 0.0f);
      furthest = std::max({furthest, std::abs(off.x), std::abs(off.y)});
    }
    // The two bounds show that the object visibly moved, yet never further on either axis than the
    // strength asked for.
    EXPECT_GT(furthest, 0.1f);
    EXPECT_LE(furthest, kind == TweenSystem::Kind::PUNCH_SCALE ? 1.5f : 0.3f);
    EXPECT_EQ(g.listener->completed, 0);

    g.game.Step();
    // Both properties are compared for both kinds, so a punch must not disturb the position, nor a
    // shake the scale.
    EXPECT_EQ(g.Pose().LocalScale(), scale);
    EXPECT_EQ(g.Pose().LocalPosition(), position);
    EXPECT_EQ(g.listener->completed, 1);
  }
}

TEST(Tween, ShakeWithTheSameSeedRepeatsBitForBit) {
  auto run = [](uint32_t seed) {
    // Each run gets its own game and is seeded before the shake starts, so nothing carries over
    // from the run before.
    TweenGame g;
    g.tweens->Seed(seed);
    g.tweens->ShakePosition(*g.object, {0.3f, 0.3f}, 0.25f);
    std::vector<glm::vec3> path;
    // The shake lasts 15 frames; stopping at 14 records the path while it is still away from rest.
    for (int i = 0; i < 14; ++i) {
      g.game.Step();
      path.push_back(g.Pose().LocalPosition());
    }
    return path;
  };
  EXPECT_EQ(run(7), run(7));
  // Without this, a shake that ignored its seed would pass the check above.
  EXPECT_NE(run(7), run(8));
}

TEST(Tween, TimeScaleZeroHoldsTweensAndTheirCompletion) {
  for (auto kind : {TweenSystem::Kind::SCALE_TO, TweenSystem::Kind::SHAKE_POSITION}) {
    SCOPED_TRACE(int(kind));
    TweenGame g;
    auto done = OnComplete(g.listener, &Listener::OnCompleteHandler);
    if (kind == TweenSystem::Kind::SCALE_TO)
      g.tweens->ScaleTo(*g.object, 2, 2, 0.5f, done);
    else
      g.tweens->ShakePosition(*g.object, {0.3f, 0.3f}, 0.5f, done);
    g.game.Step(10);
    glm::vec3 scale = g.Pose().LocalScale(), position = g.Pose().LocalPosition();

    g.game.World().SetTimeScale(0.0f);
    // 10 of the 30 frames have run. These 120 would end the tween many times over if time still
    // counted, but at scale zero they add nothing, so 19 more reach frame 29 and one more ends it.
    g.game.Step(120);
    EXPECT_EQ(g.Pose().LocalScale(), scale);
    EXPECT_EQ(g.Pose().LocalPosition(), position);
    EXPECT_EQ(g.listener->completed, 0);

    g.game.World().SetTimeScale(1.0f);
    g.game.Step(19);
    EXPECT_EQ(g.listener->completed, 0);
    g.game.Step();
    EXPECT_EQ(g.listener->completed, 1);
    EXPECT_EQ(g.Pose().LocalScale(),
              kind == TweenSystem::Kind::SCALE_TO ? glm::vec3(2, 2, 1) : glm::vec3(1));
    EXPECT_EQ(g.Pose().LocalPosition(), glm::vec3(0));
  }
}

TEST(Tween, TripleSpeedFinishesInAThirdOfTheFrames) {
  TweenGame g;
  // Each frame now counts for 3/60 = 0.05 s, so 0.5 s takes 10 frames instead of 30.
  g.game.World().SetTimeScale(3.0f);
  g.tweens->ScaleTo(*g.object, 2, 2, 0.5f, OnComplete(g.listener, &Listener::OnCompleteHandler));
  g.game.Step(9);
  EXPECT_EQ(g.listener->completed, 0);
  g.game.Step();
  EXPECT_EQ(g.listener->completed, 1);
}

TEST(Tween, ANewScaleTweenReplacesTheRunningOneWithoutItsCompletion) {
  TweenGame g;
  // A second listener on the same object tells which of the two tweens made its call.
  auto* other = g.object->AddComponent<Listener>();
  g.tweens->ScaleTo(*g.object, 2, 2, 0.5f, OnComplete(g.listener, &Listener::OnCompleteHandler));
  g.game.Step(5);
  g.tweens->ScaleTo(*g.object, 0.5f, 0.5f, 0.1f, OnComplete(other, &Listener::OnCompleteHandler));
  // No frame has run since the second ScaleTo, so the old tween must be gone as soon as the new
  // one starts.
  EXPECT_EQ(g.tweens->Count(), 1u);
  // Long enough for the first tween's remaining 25 frames too, so its call would have shown up had
  // it lived on.
  g.game.Step(60);
  EXPECT_EQ(g.Pose().LocalScale(), glm::vec3(0.5f, 0.5f, 1));
  EXPECT_EQ(g.listener->completed, 0);
  EXPECT_EQ(other->completed, 1);
}

TEST(Tween, RepeatedPunchesAndShakesSettleOnTheFirstRestingPose) {
  TweenGame g;
  g.Pose().SetLocalScale({1, 1, 1});
  g.Pose().SetLocalPosition({3, 4, 5});
  for (int i = 0; i < 4; ++i) {
    g.tweens->PunchScale(*g.object, {1.5f, 1.5f}, 0.5f);
    g.tweens->ShakePosition(*g.object, {0.3f, 0.3f}, 0.25f);
    // If a new tween took the displaced pose as its resting place, the object would drift a little
    // further with each round.
    g.game.Step(4);  // each starts while the last is well away from rest
  }
  // Eight starts leave two tweens: a new one replaces its own kind, while a punch and a shake run
  // side by side on one object.
  EXPECT_EQ(g.tweens->Count(), 2u);
  g.game.Step(30);
  EXPECT_EQ(g.Pose().LocalScale(), glm::vec3(1));
  EXPECT_EQ(g.Pose().LocalPosition(), glm::vec3(3, 4, 5));
}

TEST(Tween, RemovedObjectsDropTheirTweensAndRemovedComponentsMissTheirCall) {
  TweenGame g;
  GameObject* doomed = g.game.World().CreateObject("Doomed");
  auto* doomedListener = doomed->AddComponent<Listener>();
  // First case: the tweened object itself goes away, and its listener with it.
  g.tweens->ScaleTo(*doomed, 3, 3, 0.1f, OnComplete(doomedListener, &Listener::OnCompleteHandler));

  GameObject* caller = g.game.World().CreateObject("Caller");
  auto* callerListener = caller->AddComponent<Listener>();
  // Second case: the tweened object stays, but the component to be called is on an object that
  // goes away.
  g.tweens->ScaleTo(*g.object, 3, 3, 0.1f,
                    OnComplete(callerListener, &Listener::OnCompleteHandler));

  // Both tweens last six frames, so they are still running when the objects are destroyed.
  g.game.Step(2);
  doomed->Destroy();
  caller->Destroy();
  g.game.Step(20);
  EXPECT_EQ(g.tweens->Count(), 0u);
  EXPECT_EQ(g.Pose().LocalScale(), glm::vec3(3, 3, 1));  // the tween itself still ran out
  EXPECT_EQ(g.game.World().ObjectCount(), 1u);
}

namespace {

// Grows, then shrinks back once the growth has completed, as a pressed button does.
class Bouncer : public engine::Component {
 public:
  // 0 before anything has started, 1 from the start of the growth, 2 from the start of the
  // shrinking, after which Update does nothing more.
  int state = 0;
  // Raised by Update when it starts a tween and lowered by the completion call; in state 1, Update
  // waits for it to drop.
  bool isTweenMoving = false;
  void Update() override {
    auto& tweens = GetWorld().Get<TweenSystem>();
    if (state == 0) {
      tweens.ScaleTo(Object(), 2, 2, 0.05f, OnComplete(this, &Bouncer::OnCompleteHandler));
      isTweenMoving = true;
      state = 1;
    } else if (state == 1 && !isTweenMoving) {
      tweens.ScaleTo(Object(), 1, 1, 0.05f, OnComplete(this, &Bouncer::OnCompleteHandler));
      isTweenMoving = true;
      state = 2;
    }
  }
  void OnCompleteHandler() { isTweenMoving = false; }
};

}  // namespace

TEST(Tween, ATweenStartedInAFrameHookMovesInThatFrameAndItsCompletionIsSeenNext) {
  TweenGame g;
  auto* bouncer = g.object->AddComponent<Bouncer>();
  g.game.Step();
  // Update started the tween during this very frame, and the scale has already moved.
  EXPECT_GT(g.Pose().LocalScale().x, 1.0f);
  g.game.Step(2);  // 3 x 1/60 s = 0.05 s
  EXPECT_EQ(g.Pose().LocalScale().x, 2.0f);
  EXPECT_FALSE(bouncer->isTweenMoving);
  // The growth has completed but state is still 1, because the call came after this frame's
  // Update. The next frame's Update sees the lowered flag and starts the shrinking, which again
  // takes three frames.
  EXPECT_EQ(bouncer->state, 1);
  g.game.Step(3);
  EXPECT_EQ(bouncer->state, 2);
  EXPECT_EQ(g.Pose().LocalScale(), glm::vec3(1));
  EXPECT_FALSE(bouncer->isTweenMoving);
}
