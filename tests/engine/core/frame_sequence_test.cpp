// The runtime's contract, told through a recorder: components append what happened to a
// shared list and the tests assert the exact sequence.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object_template.h"
#include "engine/core/ref.h"
#include "tests/support/headless_game.h"

using engine::Component;
using engine::GameObject;
using engine::Ref;
using testing::ElementsAre;
using testing_support::HeadlessGame;

namespace {

// Shared by all recorders, so entries from different components fall into one order. SetUp empties
// it before each test.
std::vector<std::string> g_log;

// Logs each hook under its own name. Where a hook has a callback, the entry is written first, so
// whatever the callback sets off appears after the hook that caused it.
class Recorder : public Component {
 public:
  explicit Recorder(std::string name) : name_(std::move(name)) {}
  std::function<void(Recorder&)> onStart, onUpdate, onFixed, onDestroy;
  void Awake() override { g_log.push_back(name_ + ":awake"); }
  void OnEnable() override { g_log.push_back(name_ + ":enable"); }
  void OnDisable() override { g_log.push_back(name_ + ":disable"); }
  void Start() override {
    g_log.push_back(name_ + ":start");
    if (onStart) onStart(*this);
  }
  void FixedUpdate() override {
    g_log.push_back(name_ + ":fixed");
    if (onFixed) onFixed(*this);
  }
  void Update() override {
    g_log.push_back(name_ + ":frame");
    if (onUpdate) onUpdate(*this);
  }
  void OnDestroy() override {
    g_log.push_back(name_ + ":destroy");
    if (onDestroy) onDestroy(*this);
  }

 private:
  std::string name_;
};

// Behaves like its base; it exists because execution order is set per class, and a test needs two
// classes to put in order.
class EarlyRecorder : public Recorder {
 public:
  using Recorder::Recorder;
};

class FrameSequence : public testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
};

TEST_F(FrameSequence, ObjectBuiltBeforeTheFirstFrameWakesEnablesStartsStepsThenUpdates) {
  HeadlessGame game(0.02);  // one physics step per frame
  game.RegisterScene("S",
                     [](engine::World& w) { w.CreateObject("a")->AddComponent<Recorder>("A"); });
  // Loading builds the scene and wakes and enables its components at once. Start waits for the
  // first step.
  game.Load("S");
  EXPECT_THAT(g_log, ElementsAre("A:awake", "A:enable"));
  game.Step(2);
  EXPECT_THAT(g_log, ElementsAre("A:awake", "A:enable", "A:start", "A:fixed", "A:frame", "A:fixed",
                                 "A:frame"));
}

// The loop passes over components whose class keeps the base hook; every other way of
// having the hook must still be called.
class FixedOnly : public Component {
 public:
  void FixedUpdate() override { g_log.push_back("fixed-only:fixed"); }
};
// A private override is still reached by a virtual call, but code outside the class can't name it.
// A check for the hook that relies on naming the member would miss this class.
class FrameOnlyHidden : public Component {
 private:
  void Update() override { g_log.push_back("hidden:frame"); }
};
// Declares no hook itself: they come from a class between it and Component, so looking only at the
// class's own members would not find them.
class InheritsBoth : public Recorder {
 public:
  InheritsBoth() : Recorder("inherited") {}
};

TEST_F(FrameSequence, EveryOverriddenStepHookIsCalledHoweverItIsDeclared) {
  HeadlessGame game(0.02);
  GameObject* o = game.World().CreateObject("o");
  o->AddComponent<FixedOnly>();
  o->AddComponent<FrameOnlyHidden>();
  o->AddComponent<InheritsBoth>();
  // Drops the awake and enable entries, so that only the step itself is compared.
  g_log.clear();
  game.Step();
  // The frame runs in passes, not component by component: starts, then fixed updates, then frame
  // updates, each in the order the components were added.
  EXPECT_THAT(g_log, ElementsAre("inherited:start", "fixed-only:fixed", "inherited:fixed",
                                 "hidden:frame", "inherited:frame"));
}

TEST_F(FrameSequence, ComponentEnabledLaterStartsBeforeItsFirstFrame) {
  HeadlessGame game(0.01);  // a physics step every other frame
  auto* a = game.World().CreateObject("a")->AddComponent<Recorder>("A");
  auto* b = game.World().CreateObject("b")->AddComponent<Recorder>("B");
  b->SetEnabled(false);
  // B is enabled in the middle of the update pass. It gets OnEnable at once but no Update in that
  // frame, because it has not started yet.
  a->onUpdate = [b](Recorder&) { b->SetEnabled(true); };
  game.Step(1);
  EXPECT_THAT(g_log, ElementsAre("A:awake", "A:enable", "B:awake", "B:enable", "B:disable",
                                 "A:start", "A:frame", "B:enable"));
  g_log.clear();
  game.Step(1);
  // The second 0.01 s frame brings the total to the 0.02 s of a physics step, so B must start
  // before its first FixedUpdate too.
  EXPECT_THAT(g_log, ElementsAre("B:start", "A:fixed", "B:fixed", "A:frame", "B:frame"));
}

TEST_F(FrameSequence, ObjectsCreatedDuringStartStartInTheSameFrame) {
  HeadlessGame game(0.01);
  auto* a = game.World().CreateObject("a")->AddComponent<Recorder>("A");
  // C wakes and is enabled inside A's Start. The start pass has to pick up components added while
  // it runs, or C would miss this frame's Update.
  a->onStart = [](Recorder& r) { r.GetWorld().CreateObject("c")->AddComponent<Recorder>("C"); };
  game.Step(1);
  EXPECT_THAT(g_log, ElementsAre("A:awake", "A:enable", "A:start", "C:awake", "C:enable", "C:start",
                                 "A:frame", "C:frame"));
}

TEST_F(FrameSequence, RemovedObjectIsSkippedForTheRestOfTheFrameAndItsHandleEmptiesAtTheEnd) {
  HeadlessGame game(0.01);
  // The victim's object is made first but its component is added last. K therefore runs before V,
  // which shows that order follows the components, not the objects.
  auto* victimObject = game.World().CreateObject("victim");
  auto* killer = game.World().CreateObject("killer")->AddComponent<Recorder>("K");
  auto* victim = victimObject->AddComponent<Recorder>("V");
  Ref<GameObject> victimRef = victimObject;
  Ref<Recorder> victimComponentRef = victim;
  bool seenDuringFrame = false;
  // Gets the starts out of the way. The next frame is the one with a physics step, hence the two
  // fixed entries below.
  game.Step(1);
  g_log.clear();
  killer->onUpdate = [&](Recorder&) {
    victimObject->Destroy();
    // Destroy only marks the object, so the handle still holds it here. V's Update is skipped, and
    // the disable and destroy hooks follow after the update pass.
    seenDuringFrame = static_cast<bool>(victimRef);
  };
  game.Step(1);
  EXPECT_TRUE(seenDuringFrame);
  EXPECT_THAT(g_log, ElementsAre("K:fixed", "V:fixed", "K:frame", "V:disable", "V:destroy"));
  EXPECT_FALSE(victimRef);
  EXPECT_FALSE(victimComponentRef);
  EXPECT_EQ(victimRef.Get(), nullptr);
}

TEST_F(FrameSequence, ExecutionOrderRunsLowerFirstWhateverTheCreationOrder) {
  HeadlessGame game(0.01);
  game.World().SetExecutionOrder<EarlyRecorder>(-100);
  game.World().CreateObject("late")->AddComponent<Recorder>("L");
  game.World().CreateObject("early")->AddComponent<EarlyRecorder>("E");
  game.Step(1);
  // Waking and enabling happen on creation and keep that order. The execution order affects the
  // passes of a step: E starts and updates before L though it was made later.
  EXPECT_THAT(g_log, ElementsAre("L:awake", "L:enable", "E:awake", "E:enable", "E:start", "L:start",
                                 "E:frame", "L:frame"));
}

TEST_F(FrameSequence, TemplateWakesOnlyAfterTheWholeHierarchyIsBuilt) {
  HeadlessGame game;
  struct SeesChild : Component {
    bool sawChild = false;
    // Were Awake called straight from AddComponent, the child would not exist yet and this would
    // stay false.
    void Awake() override { sawChild = Object().FindChild("child") != nullptr; }
  };
  engine::ObjectTemplate tmpl{"Thing", [](engine::World& w) {
                                auto* root = w.CreateObject("Thing");
                                root->AddComponent<SeesChild>();
                                w.CreateObject("child", root);
                                return root;
                              }};
  // The position and the rotation in degrees are applied to the root that the builder returns.
  GameObject* made = tmpl.Instantiate(game.World(), {1, 2, 3}, {0, 180, 0});
  EXPECT_TRUE(made->GetComponent<SeesChild>()->sawChild);
  EXPECT_EQ(made->GetTransform().Position(), glm::vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(made->GetTransform().LocalEulerAngles().y, 180.0f);
}

TEST_F(FrameSequence, InactiveObjectsWakeOnFirstActivationAndSkipHooksWhileInactive) {
  HeadlessGame game(0.01);
  auto* parent = game.World().CreateObject("parent");
  // The child is created under an inactive parent, so it does not wake even though it was never
  // switched off itself.
  parent->SetActive(false);
  auto* child = game.World().CreateObject("child", parent);
  child->AddComponent<Recorder>("C");
  game.Step(2);
  EXPECT_TRUE(g_log.empty());
  parent->SetActive(true);
  // This is the third 0.01 s frame. Physics steps fall on the second and fourth, so no fixed entry
  // is expected here.
  game.Step(1);
  parent->SetActive(false);
  // The fourth frame has a physics step, but the child is inactive again and gets neither
  // FixedUpdate nor Update.
  game.Step(1);
  EXPECT_THAT(g_log, ElementsAre("C:awake", "C:enable", "C:start", "C:frame", "C:disable"));
}

TEST_F(FrameSequence, DelayedRemovalHappensAfterItsDelayOfScaledTime) {
  HeadlessGame game(0.1);
  auto* o = game.World().CreateObject("o");
  Ref<GameObject> ref = o;
  // 0.35 lies between two frame ends: after three frames 0.3 s have passed and the object lives,
  // after four 0.4 s and it is gone. Rounding in the sum can't change that.
  o->Destroy(0.35f);
  game.Step(3);
  EXPECT_TRUE(ref);
  game.Step(1);
  EXPECT_FALSE(ref);
}

TEST_F(FrameSequence, SteppingFromInsideAHookFailsLoudly) {
  HeadlessGame game;
  auto* a = game.World().CreateObject("a")->AddComponent<Recorder>("A");
  // The inner Step throws while the outer one is still running, and the exception has to pass out
  // through the hook and the outer Step to reach the test.
  a->onUpdate = [](Recorder& r) { r.GetWorld().Step(); };
  EXPECT_THROW(game.Step(1), std::logic_error);
}

}  // namespace
