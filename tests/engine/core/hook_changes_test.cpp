// Hooks that change the hierarchy while the runtime is dispatching them: a hook may create
// and remove objects and components freely. Whatever it adds during a dispatch does not
// hear of a change that happened before it existed; whatever it removes is skipped by the
// rest of the dispatch; every object still concerned hears of the change once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

using engine::Component;
using engine::GameObject;
using engine::Ref;
using engine::World;
using testing::ElementsAre;

namespace {

// One entry per hook call, as "NAME:hook", in call order across all recorders of a test. Building
// objects logs entries too, so many tests clear it again just before the change they examine.
std::vector<std::string> g_log;

class Recorder : public Component {
 public:
  explicit Recorder(std::string name) : name_(std::move(name)) {}
  // An empty callback leaves the hook as a plain log entry. Tests set these after AddComponent has
  // returned, so an OnEnable that ran while the component was being added is already past.
  std::function<void(Recorder&)> onEnable, onDisable, onDestroy, onParentChanged, onLayerChanged;

  void OnEnable() override { Record("enable", onEnable); }
  void OnDisable() override { Record("disable", onDisable); }
  void OnDestroy() override { Record("destroy", onDestroy); }
  void OnParentChanged() override { Record("parent", onParentChanged); }
  void OnLayerChanged() override { Record("layer", onLayerChanged); }

 private:
  void Record(const char* what, std::function<void(Recorder&)>& then) {
    // The entry is written before the callback runs, so whatever the callback sets off is logged
    // after it and reads as nested inside it.
    g_log.push_back(name_ + ":" + what);
    // Once: a hook that changes the hierarchy again must not loop.
    if (then) std::exchange(then, {})(*this);
  }
  std::string name_;
};

class HookChanges : public testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }

  // An object with a recorder of the same name (in capitals) under `parent`.
  Recorder* Make(const std::string& name, GameObject* parent = nullptr) {
    // A null parent makes a root object. Under an active parent or at the root, adding the
    // recorder logs its "enable" before Make returns.
    GameObject* object = world.CreateObject(name, parent);
    std::string upper = name;
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    return object->AddComponent<Recorder>(upper);
  }

  World world{std::make_unique<engine::VirtualClock>(1.0 / 60.0)};
};

// ---- activation

TEST_F(HookChanges, AChildCreatingASiblingInOnDisableStillDisablesEveryChild) {
  GameObject* parent = world.CreateObject("parent");
  Recorder* a = Make("a", parent);
  Make("b", parent);
  a->onDisable = [&](Recorder&) { Make("late", parent); };
  g_log.clear();

  parent->SetActive(false);

  // The late child came into an inactive parent: it does not wake, so it has nothing to
  // disable.
  EXPECT_THAT(g_log, ElementsAre("A:disable", "B:disable"));
  // The late object is linked in like the others, so it counts here although it left no entry in
  // the log.
  ASSERT_EQ(parent->Children().size(), 3u);
  for (GameObject* child : parent->Children()) EXPECT_FALSE(child->ActiveInHierarchy());
}

TEST_F(HookChanges, AChildCreatingASiblingInOnEnableWakesItOnce) {
  GameObject* parent = world.CreateObject("parent");
  // Switched off before the children exist, so building them logs nothing and the callback can
  // still be set before a's first OnEnable.
  parent->SetActive(false);
  Recorder* a = Make("a", parent);
  Make("b", parent);
  a->onEnable = [&](Recorder&) { Make("late", parent); };

  parent->SetActive(true);

  // LATE stands between A and B because the parent already counts as active when the hook runs, so
  // the new recorder wakes inside AddComponent. A second LATE entry would mean that the running
  // dispatch had visited the new child as well.
  EXPECT_THAT(g_log, ElementsAre("A:enable", "LATE:enable", "B:enable"));
}

TEST_F(HookChanges, ASiblingMovedOutDuringOnDisableStaysActiveAtTheRoot) {
  GameObject* parent = world.CreateObject("parent");
  Make("a", parent);
  Recorder* b = Make("b", parent);
  Recorder* c = Make("c", parent);
  // Runs while c is still waiting for its turn in the dispatch; by the time that turn comes, c is
  // a root object and no longer under the inactive parent.
  b->onDisable = [&](Recorder&) { c->Object().SetParent(nullptr); };
  g_log.clear();

  parent->SetActive(false);

  // There is no C:disable: c was never seen as inactive, so its only news is the change of parent.
  EXPECT_THAT(g_log, ElementsAre("A:disable", "B:disable", "C:parent"));
  EXPECT_EQ(c->Object().Parent(), nullptr);
  EXPECT_TRUE(c->Object().ActiveInHierarchy());
  EXPECT_TRUE(c->IsActiveAndEnabled());
}

TEST_F(HookChanges, ASiblingRemovedInOnDisableIsDisabledOnceAndFreedAtTheFlush) {
  GameObject* parent = world.CreateObject("parent");
  Recorder* a = Make("a", parent);
  Recorder* b = Make("b", parent);
  Ref<GameObject> bRef = &b->Object();
  // b is marked for removal before the deactivation reaches it, so two causes now call for its
  // OnDisable: the inactive parent and the removal. The log must show it once.
  a->onDisable = [&](Recorder&) { b->Object().Destroy(); };
  g_log.clear();

  parent->SetActive(false);
  world.Step();

  EXPECT_THAT(g_log, ElementsAre("A:disable", "B:disable", "B:destroy"));
  EXPECT_FALSE(bRef);
}

TEST_F(HookChanges, AHookThatTurnsItsObjectBackOnLeavesEveryChildOn) {
  GameObject* parent = world.CreateObject("parent");
  Recorder* p = parent->AddComponent<Recorder>("P");
  Make("a", parent);
  // This reactivation runs inside the outer SetActive(false). When that outer call resumes, it
  // must not go on to switch off children that the inner call has left on.
  p->onDisable = [&](Recorder&) { parent->SetActive(true); };
  g_log.clear();

  parent->SetActive(false);

  // Only the final state is checked; the order and number of entries between the two nested calls
  // are left open.
  EXPECT_TRUE(parent->ActiveInHierarchy());
  for (GameObject* child : parent->Children()) EXPECT_TRUE(child->ActiveInHierarchy());
  EXPECT_TRUE(p->IsActiveAndEnabled());
}

// ---- layer and parent notifications

TEST_F(HookChanges, AComponentAddedInOnLayerChangedDoesNotHearOfTheChange) {
  GameObject* object = world.CreateObject("o");
  Recorder* first = object->AddComponent<Recorder>("FIRST");
  object->AddComponent<Recorder>("SECOND");
  first->onLayerChanged = [](Recorder& r) { r.Object().AddComponent<Recorder>("ADDED"); };
  g_log.clear();

  object->SetLayer(3);

  // ADDED wakes inside the first recorder's hook, hence its place before SECOND, and it has no
  // "layer" entry. SECOND, which was there before the change, still gets its turn although the
  // component list grew in the meantime.
  EXPECT_THAT(g_log, ElementsAre("FIRST:layer", "ADDED:enable", "SECOND:layer"));
  EXPECT_EQ(object->Components().size(), 3u);
}

TEST_F(HookChanges, ObjectsCreatedInOnParentChangedDoNotHearOfTheChange) {
  GameObject* newParent = world.CreateObject("new parent");
  Recorder* moved = Make("moved");
  moved->Object().AddComponent<Recorder>("SECOND");
  Make("child", &moved->Object());
  // Grows both things the dispatch goes through: the components of the moved object and its
  // children.
  moved->onParentChanged = [&](Recorder& r) {
    r.Object().AddComponent<Recorder>("ADDED");
    Make("born", &r.Object());
  };
  g_log.clear();

  moved->Object().SetParent(newParent);

  // The object's own components hear before its children do. ADDED and BORN only log that they
  // woke, with no "parent" entry.
  EXPECT_THAT(g_log, ElementsAre("MOVED:parent", "ADDED:enable", "BORN:enable", "SECOND:parent",
                                 "CHILD:parent"));
}

TEST_F(HookChanges, AnObjectRemovedInOnParentChangedIsSkippedByTheRestOfTheDispatch) {
  GameObject* newParent = world.CreateObject("new parent");
  Recorder* moved = Make("moved");
  Recorder* child = Make("child", &moved->Object());
  moved->onParentChanged = [&](Recorder&) { child->Object().Destroy(); };
  g_log.clear();

  moved->Object().SetParent(newParent);
  world.Step();

  // CHILD:parent is missing because the child was already marked for removal when its turn came.
  // Its other two entries belong to the removal itself.
  EXPECT_THAT(g_log, ElementsAre("MOVED:parent", "CHILD:disable", "CHILD:destroy"));
}

// ---- the flush at the end of the frame

TEST_F(HookChanges, RemovalsThatAskForRemovalsAreFreedInTheSameFlush) {
  Recorder* a = Make("a");
  Recorder* b = Make("b");
  Recorder* c = Make("c");
  Ref<GameObject> bRef = &b->Object();
  Ref<GameObject> cRef = &c->Object();
  // Each link asks for the next from inside the flush: a's OnDestroy removes b, and b's OnDisable
  // removes c.
  a->onDestroy = [&](Recorder&) { b->Object().Destroy(); };
  b->onDisable = [&](Recorder&) { c->Object().Destroy(); };
  g_log.clear();

  a->Object().Destroy();
  world.Step();

  // C:disable comes after B:destroy although c's removal was asked for inside b's OnDisable.
  // Destroy therefore only queues the object, and a single Step works through the queue until it
  // is empty.
  EXPECT_THAT(g_log, ElementsAre("A:disable", "A:destroy", "B:disable", "B:destroy", "C:disable",
                                 "C:destroy"));
  EXPECT_FALSE(bRef);
  EXPECT_FALSE(cRef);
  EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(HookChanges, ObjectsCreatedUnderADyingObjectGoWithIt) {
  Recorder* dying = Make("dying");
  Make("child", &dying->Object());
  // One object is born in each of the two hooks, so the second arrives when the removal of its
  // parent is already well under way.
  dying->onDisable = [&](Recorder& r) { Make("from disable", &r.Object()); };
  dying->onDestroy = [&](Recorder& r) { Make("from destroy", &r.Object()); };
  Ref<GameObject> ref = &dying->Object();

  dying->Object().Destroy();
  world.Step();

  EXPECT_FALSE(ref);
  EXPECT_EQ(world.ObjectCount(), 0u);
  EXPECT_TRUE(world.RootObjects().empty());
}

TEST_F(HookChanges, AnObjectCreatedInOnDestroyElsewhereLivesAndStartsInTheNextFrame) {
  struct Starter : Component {
    void Start() override { g_log.push_back("NEW:start"); }
  };
  Recorder* dying = Make("dying");
  // Created without a parent, so unlike the objects in the test above it does not go down with the
  // dying one.
  dying->onDestroy = [&](Recorder& r) {
    r.GetWorld().CreateObject("new")->AddComponent<Starter>();
  };

  dying->Object().Destroy();
  world.Step();
  ASSERT_NE(world.Find("new"), nullptr);
  EXPECT_EQ(world.ObjectCount(), 1u);
  // Also wipes a Start that ran too early, in the frame of the removal; the last check would then
  // find no entry.
  g_log.clear();
  world.Step();

  EXPECT_THAT(g_log, ElementsAre("NEW:start"));
}

}  // namespace
