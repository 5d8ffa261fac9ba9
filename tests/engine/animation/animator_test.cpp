#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

using namespace engine::animation;

// A clip that moves bone "Arm" from x 0 to x `to` over one second, turning it to z 90.
std::shared_ptr<AnimationClip> Slide(const char* name, float to, bool loop) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->length = 1.0f;
  clip->loop = loop;
  BoneTrack& t = clip->Track("Arm");
  t.keys = {{0.0f, {0, 0, 0}, {0, 0, 0}}, {1.0f, {to, 0, 0}, {0, 0, 90}}};
  return clip;
}

// A root with two bones, "Arm" and "Leg", animated by `controller`, frames of `frameSeconds`.
struct Rig {
  engine::World world;
  engine::GameObject* arm = nullptr;
  engine::GameObject* leg = nullptr;
  Animator* animator = nullptr;

  explicit Rig(std::shared_ptr<const AnimatorController> controller, double frameSeconds = 0.25)
      : world(std::make_unique<engine::VirtualClock>(frameSeconds)) {
    engine::GameObject* root = world.CreateObject("Root");
    arm = world.CreateObject("Arm", root);
    leg = world.CreateObject("Leg", root);
    animator = root->AddComponent<Animator>(std::move(controller));
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step();
  }
  float ArmX() const { return arm->GetTransform().LocalPosition().x; }
};

std::shared_ptr<AnimatorController> OneState(std::shared_ptr<AnimationClip> clip) {
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Run", std::move(clip));
  return c;
}

TEST(AnimationClip, KeysInterpolateLinearlyAndHoldOutside) {
  auto clip = Slide("A", 4.0f, false);
  const BoneTrack& t = clip->tracks[0];
  EXPECT_FLOAT_EQ(SampleTrack(t, 0.25f).position.x, 1.0f);
  EXPECT_FLOAT_EQ(SampleTrack(t, 0.5f).eulerDegrees.z, 45.0f);
  EXPECT_FLOAT_EQ(SampleTrack(t, -1.0f).position.x, 0.0f);
  EXPECT_FLOAT_EQ(SampleTrack(t, 3.0f).position.x, 4.0f);
  EXPECT_FLOAT_EQ(clip->ClipTime(2.5), 1.0f) << "a clip that does not loop holds its end";
  clip->loop = true;
  EXPECT_FLOAT_EQ(clip->ClipTime(2.5), 0.5f);
}

// A player keeps where it last sampled each track; whatever that hint says, and however
// time moves (on, back, wrapping, onto a key), the pose is the one a fresh search finds.
TEST(AnimationClip, SamplingWithAHintGivesThePoseOfAFreshSearch) {
  BoneTrack track;
  track.bone = "Arm";
  for (int k = 0; k <= 8; ++k)
    track.keys.push_back({0.125f * float(k), {float(k * k), 0, 0}, {0, 0, 10.0f * float(k % 3)}});
  track.keys.insert(track.keys.begin() + 4, track.keys[4]);  // two keys at one time
  size_t hint = 0;
  for (float t : {0.01f, 0.02f, 0.2f, 0.3f, 0.5f, 0.5f, 0.51f, 0.9f, 0.99f, 0.05f, 0.375f, 0.0f,
                  -1.0f, 1.0f, 2.0f, 0.6f}) {
    for (size_t badHint : {size_t(0), size_t(3), size_t(9), size_t(1000)}) {
      size_t other = badHint;
      const BonePose wild = SampleTrack(track, t, other);
      const BonePose fresh = SampleTrack(track, t);
      EXPECT_EQ(wild.position, fresh.position) << "time " << t << ", hint " << badHint;
      EXPECT_EQ(wild.eulerDegrees, fresh.eulerDegrees) << "time " << t << ", hint " << badHint;
    }
    const BonePose running = SampleTrack(track, t, hint);
    EXPECT_EQ(running.position, SampleTrack(track, t).position) << "time " << t;
  }
}

// Tracks keyed at the same times are sampled with one key search; tracks keyed apart each
// with their own. Either way every bone takes the pose its own track gives.
TEST(Animator, EveryBoneTakesItsOwnTracksPoseWhetherOrNotTheTracksShareKeyTimes) {
  for (bool shared : {true, false}) {
    auto clip = std::make_shared<AnimationClip>();
    clip->length = 1.0f;
    clip->Track("Arm").keys = {
        {0.0f, {0, 0, 0}, {0, 0, 0}}, {0.5f, {2, 1, 0}, {0, 0, 30}}, {1.0f, {0, 0, 0}, {0, 0, 0}}};
    clip->Track("Leg").keys = {{0.0f, {1, 0, 0}, {0, 0, -10}},
                               {shared ? 0.5f : 0.3f, {3, 0, 0}, {0, 0, 50}},
                               {1.0f, {1, 0, 0}, {0, 0, -10}}};
    ASSERT_EQ(TracksShareKeyTimes(*clip), shared);
    Rig rig(OneState(clip), 0.15);
    for (int frame = 1; frame <= 12; ++frame) {
      rig.Step();
      const float t = clip->ClipTime(0.15 * frame);
      for (auto [bone, track] : {std::pair{rig.arm, 0}, std::pair{rig.leg, 1}}) {
        const BonePose expected = SampleTrack(clip->tracks[size_t(track)], t);
        const glm::vec3 p = bone->GetTransform().LocalPosition(),
                        e = bone->GetTransform().LocalEulerAngles();
        for (int i = 0; i < 3; ++i) {  // the animator's time is summed frame by frame
          EXPECT_NEAR(p[i], expected.position[i], 1e-4f) << bone->Name() << " frame " << frame;
          EXPECT_NEAR(e[i], expected.eulerDegrees[i], 1e-3f) << bone->Name() << " frame " << frame;
        }
      }
    }
  }
}

// A bone removed while its clip plays is left alone once it is gone; the others play on.
TEST(Animator, RemovedBoneIsSkippedAndTheOthersPlayOn) {
  auto clip = std::make_shared<AnimationClip>();
  clip->length = 1.0f;
  clip->Track("Arm").keys = {{0.0f, {0, 0, 0}, {0, 0, 0}}, {1.0f, {4, 0, 0}, {0, 0, 0}}};
  clip->Track("Leg").keys = {{0.0f, {0, 0, 0}, {0, 0, 0}}, {1.0f, {8, 0, 0}, {0, 0, 0}}};
  Rig rig(OneState(clip), 0.125);
  rig.Step();
  rig.world.Destroy(*rig.arm);
  rig.Step();  // the arm is freed at the end of this frame
  const float before = rig.leg->GetTransform().LocalPosition().x;
  rig.Step(2);
  EXPECT_NEAR(rig.leg->GetTransform().LocalPosition().x - before, 2.0f, 1e-4f);
  EXPECT_EQ(rig.world.Find("Arm"), nullptr);
}

TEST(Animator, PlaysTheDefaultStateOnScaledTime) {
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Slide", Slide("Slide", 4.0f, true));
  Rig rig(c);
  rig.Step();  // frames of 0.25 s
  EXPECT_FLOAT_EQ(rig.ArmX(), 1.0f);
  rig.Step(4);
  EXPECT_FLOAT_EQ(rig.ArmX(), 1.0f) << "loops";
  rig.world.SetTimeScale(0.0f);
  rig.Step(3);
  EXPECT_FLOAT_EQ(rig.ArmX(), 1.0f) << "a paused game holds the pose";
}

TEST(Animator, TakesTheFirstTransitionWhoseConditionsHoldAndBlendsIntoIt) {
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("go");
  c->AddInteger("which", 0);
  const int idle = c->AddState("Idle", Slide("Idle", 0.0f, true));
  const int a = c->AddState("A", Slide("A", 4.0f, false));
  const int b = c->AddState("B", Slide("B", 8.0f, false));
  c->AddTransition({AnimatorTransition::kAnyState,
                    a,
                    {{"go", ConditionMode::IF, 0}, {"which", ConditionMode::EQUALS, 1}},
                    0.5f,
                    false});
  c->AddTransition({AnimatorTransition::kAnyState,
                    b,
                    {{"go", ConditionMode::IF, 0}, {"which", ConditionMode::NOT_EQUAL, 1}},
                    0.0f,
                    false});
  c->AddTransition({a, idle, {{"go", ConditionMode::IF_NOT, 0}}, 0.0f, false});
  Rig rig(c);
  rig.Step();
  EXPECT_EQ(rig.animator->CurrentStateName(), "Idle");
  rig.animator->SetInteger("which", 1);
  rig.animator->SetBool("go", true);
  rig.Step();
  EXPECT_EQ(rig.animator->CurrentState(), a);
  EXPECT_TRUE(rig.animator->IsInTransition());
  rig.Step();  // 0.25 s into A (x 1) and halfway through the blend from x 0
  EXPECT_NEAR(rig.ArmX(), 0.5f, 1e-5f);
  rig.Step();
  EXPECT_FALSE(rig.animator->IsInTransition());
  EXPECT_NEAR(rig.ArmX(), 2.0f, 1e-5f);
  rig.Step(3);
  EXPECT_EQ(rig.animator->CurrentState(), a) << "no transition into the state it is in";
  rig.animator->SetBool("go", false);
  rig.Step();
  EXPECT_EQ(rig.animator->CurrentState(), idle) << "a transition of the current state";
  rig.animator->SetInteger("which", 2);
  rig.animator->SetBool("go", true);
  rig.Step();
  EXPECT_EQ(rig.animator->CurrentState(), b);
}

}  // namespace
