/*
 * Runs small worlds without a window, through HeadlessGame, and checks how frames, scene loads,
 * handles and transforms behave. The time tests step whole frames and compare the counts of
 * physics steps and updates with the scaled clock. The scene tests register builder functions,
 * load by name and read the order of events from a shared log, which has to be cleared first. The
 * transform tests compare kept matrices, versions and quaternions with values worked out afresh,
 * often to the exact bit, since a stale or differently rounded result would otherwise go
 * unnoticed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "tests/support/headless_game.h"

using engine::Component;
using engine::GameObject;
using engine::Ref;
using testing_support::HeadlessGame;

namespace {

// Counts both kinds of update separately, because the time scale changes the number of physics
// steps per frame but not the number of frames.
struct StepCounter : Component {
  int physicsSteps = 0;
  int frames = 0;
  void FixedUpdate() override { ++physicsSteps; }
  void Update() override { ++frames; }
};

TEST(Time, PhysicsStepsFollowTheTimeScaleWhileTheRealStepGoesOn) {
  struct Case {
    float scale;
    int expectedSteps;
  };
  // Sixty frames of 1/60 s make one real second, and 50 steps in it mean 0.02 s of scaled time per
  // step. At scale 3 the same second holds 3 / 0.02 = 150 steps, and at scale 0 scaled time stands
  // still, so there are none.
  for (Case c : {Case{1.0f, 50}, Case{3.0f, 150}, Case{0.0f, 0}}) {
    // A new game for each case, so that neither the counters nor leftover physics time carry over
    // from the scale before.
    HeadlessGame game;
    auto* counter = game.World().CreateObject("c")->AddComponent<StepCounter>();
    game.World().SetTimeScale(c.scale);
    game.Step(60);
    EXPECT_EQ(counter->physicsSteps, c.expectedSteps) << "time scale " << c.scale;
    EXPECT_EQ(counter->frames, 60);
    EXPECT_FLOAT_EQ(game.World().GetTime().unscaledDeltaTime, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(game.World().GetTime().deltaTime, c.scale / 60.0f);
  }
}

TEST(Time, RealStepIsClampedToAThirdOfASecond) {
  // The argument makes each frame last a full second, well above the limit.
  HeadlessGame game(1.0);
  game.Step(1);
  EXPECT_FLOAT_EQ(game.World().GetTime().unscaledDeltaTime, 1.0f / 3.0f);
}

struct Survivor : Component {
  int frames = 0;
  void Update() override { ++frames; }
};

// Shared by the components and the scene builders so that their relative order can be read. It
// outlives a single test, so a test that uses it clears it first.
std::vector<std::string> g_events;

// The name is set after AddComponent returns and is read only at destruction, so it must be filled
// in before the object goes.
struct Noisy : Component {
  std::string name;
  void OnDestroy() override { g_events.push_back(name + " destroyed"); }
};

TEST(Scenes, LoadRequestedMidFrameHappensAfterThatFramesRemovalsAndKeepsSurvivors) {
  g_events.clear();
  HeadlessGame game;
  GameObject* keeper = nullptr;
  // The builders capture locals of the test by reference, so those locals must outlive every load
  // that may run them.
  game.RegisterScene("First", [&](engine::World& w) {
    keeper = w.CreateObject("keeper");
    keeper->AddComponent<Survivor>();
    keeper->DontDestroyOnLoad();
    w.CreateObject("scenery")->AddComponent<Noisy>()->name = "scenery";
  });
  game.RegisterScene("Second", [&](engine::World& w) {
    g_events.push_back("Second built");
    w.CreateObject("new");
  });
  game.Load("First");
  game.Step(5);

  // Asks for a removal and a scene load within one Update. Neither may take effect on the spot,
  // which is why "requested", logged after both calls, has to be the first event.
  struct Trigger : Component {
    GameObject* doomed = nullptr;
    void Update() override {
      doomed->Destroy();
      GetWorld().LoadScene("Second");
      g_events.push_back("requested");
    }
  };
  auto* doomed = game.World().CreateObject("doomed");
  doomed->AddComponent<Noisy>()->name = "doomed";
  game.World().CreateObject("trigger")->AddComponent<Trigger>()->doomed = doomed;
  game.Step(1);

  // Guards the indexing below. The scenery of the first scene logs its own destruction as well, so
  // the check for the new scene looks at the last event rather than at a fixed place.
  ASSERT_GE(g_events.size(), 3u);
  EXPECT_EQ(g_events[0], "requested");
  EXPECT_EQ(g_events[1], "doomed destroyed");
  EXPECT_EQ(g_events.back(), "Second built");
  EXPECT_EQ(game.World().ActiveSceneName(), "Second");
  EXPECT_EQ(game.World().Find("scenery"), nullptr);
  // The same pointer, so the object was carried over and not built again.
  ASSERT_EQ(game.World().Find("keeper"), keeper);
  // Five frames under the first scene and one in the frame that ended with the load; the count was
  // not reset.
  EXPECT_EQ(keeper->GetComponent<Survivor>()->frames, 6);
  EXPECT_NE(game.World().Find("new"), nullptr);
}

TEST(Scenes, UnknownSceneGoesToTheFallbackAndSaysSo) {
  HeadlessGame game;
  game.RegisterScene("TitleScene", [](engine::World& w) { w.CreateObject("title"); });
  game.World().SetFallbackScene("TitleScene");
  // No scene of this name is registered. The load must land on the fallback, and the log must name
  // the scene that was asked for.
  game.Load("Stage500");
  EXPECT_EQ(game.World().ActiveSceneName(), "TitleScene");
  EXPECT_TRUE(game.World().GetLog().Contains("Stage500"));
}

TEST(Handles, AReusedSlotDoesNotAnswerAnOldHandle) {
  HeadlessGame game;
  auto* first = game.World().CreateObject("first");
  Ref<GameObject> old = first;
  first->Destroy();
  // The slot becomes free for reuse only once the removal has been carried out at the end of the
  // frame.
  game.Step(1);
  auto* second = game.World().CreateObject("second");
  // Proves that the slot really was reused; without this the next check would say little. With
  // equal indices, something else in the handle has to tell the old object from the new one.
  EXPECT_EQ(second->GetHandle().index, old.GetHandle().index);
  EXPECT_FALSE(old);
  EXPECT_TRUE(Ref<GameObject>(second));
}

TEST(Transforms, WorldValuesFollowTheParentChain) {
  HeadlessGame game;
  auto* parent = game.World().CreateObject("parent");
  parent->GetTransform().SetPosition({10, 0, 0});
  parent->GetTransform().SetLocalEulerAngles({0, 180, 0});
  parent->GetTransform().SetLocalScale({2, 2, 2});
  auto* child = game.World().CreateObject("child", parent);
  // The parent doubles (1, 1, 0) to (2, 2, 0), the half turn about y makes it (-2, 2, 0), and
  // adding the parent's 10 gives (8, 2, 0).
  child->GetTransform().SetLocalPosition({1, 1, 0});
  glm::vec3 p = child->GetTransform().Position();
  EXPECT_NEAR(p.x, 8.0f, 1e-5f);  // yaw 180 mirrors +x
  EXPECT_NEAR(p.y, 2.0f, 1e-5f);

  auto* other = game.World().CreateObject("other");
  other->GetTransform().SetPosition({3, 4, 5});
  // With true the world placement is kept and the local values are worked out anew: under a parent
  // scaled by 2, a world scale of 1 needs a local scale of 0.5.
  other->SetParent(parent, true);
  glm::vec3 kept = other->GetTransform().Position();
  EXPECT_NEAR(kept.x, 3.0f, 1e-4f);
  EXPECT_NEAR(kept.y, 4.0f, 1e-4f);
  EXPECT_NEAR(kept.z, 5.0f, 1e-4f);
  EXPECT_NEAR(other->GetTransform().LossyScale().x, 1.0f, 1e-5f);

  // Moving only the parent must raise the child's version too, so that whoever compares versions
  // notices the change. Only the growth matters, not the amount.
  uint64_t before = child->GetTransform().WorldVersion();
  parent->GetTransform().SetPosition({0, 0, 0});
  EXPECT_GT(child->GetTransform().WorldVersion(), before);
}

// World values are kept between changes; each kind of change anywhere up the chain must
// show in the next read, as the product of the local matrices from the root down would.
TEST(Transforms, WorldValuesShowEveryChangeUpTheChain) {
  HeadlessGame game;
  auto* root = game.World().CreateObject("root");
  auto* middle = game.World().CreateObject("middle", root);
  auto* leaf = game.World().CreateObject("leaf", middle);
  auto* other = game.World().CreateObject("other");
  middle->GetTransform().SetLocalPosition({1, 0, 0});
  leaf->GetTransform().SetLocalPosition({0, 1, 0});
  // Compares the matrix exactly, multiplied in the same order from the root down, because another
  // grouping could round differently. It assumes the chain root, middle, leaf and cannot be used
  // once middle has another parent.
  auto expectLeafAt = [&](glm::vec3 expected, const char* after) {
    const glm::mat4 product = root->GetTransform().LocalMatrix() *
                              middle->GetTransform().LocalMatrix() *
                              leaf->GetTransform().LocalMatrix();
    EXPECT_EQ(leaf->GetTransform().LocalToWorld(), product) << after;
    const glm::vec3 p = leaf->GetTransform().Position();
    EXPECT_NEAR(p.x, expected.x, 1e-5f) << after;
    EXPECT_NEAR(p.y, expected.y, 1e-5f) << after;
    EXPECT_NEAR(p.z, expected.z, 1e-5f) << after;
  };
  expectLeafAt({1, 1, 0}, "built");
  root->GetTransform().SetPosition({10, 0, 0});
  expectLeafAt({11, 1, 0}, "root moved");
  // The quarter turn about z swings the leaf's (0, 1) to (-1, 0), which cancels the middle's own
  // offset: 10 + 1 - 1 = 10.
  middle->GetTransform().SetLocalEulerAngles({0, 0, 90});
  expectLeafAt({10, 0, 0}, "middle turned");
  root->GetTransform().SetLocalScale({2, 2, 2});
  expectLeafAt({10, 0, 0}, "root scaled");  // (2, 0) from the middle, then (-2, 0) from the leaf
  // (0, 2) turns to (-2, 0) and doubles to (-4, 0), so x is 10 + 2 - 4 = 8.
  leaf->GetTransform().SetLocalPosition({0, 2, 0});
  expectLeafAt({8, 0, 0}, "leaf moved");
  other->GetTransform().SetPosition({0, 5, 0});
  // With false the local values stay and the world placement changes. Without the root's scale, x
  // is 1 - 2 = -1, and y is the 5 of the new parent.
  middle->SetParent(other, false);
  const glm::mat4 underOther = other->GetTransform().LocalMatrix() *
                               middle->GetTransform().LocalMatrix() *
                               leaf->GetTransform().LocalMatrix();
  EXPECT_EQ(leaf->GetTransform().LocalToWorld(), underOther) << "middle moved to another parent";
  EXPECT_NEAR(leaf->GetTransform().Position().x, -1.0f, 1e-5f);
  EXPECT_NEAR(leaf->GetTransform().Position().y, 5.0f, 1e-5f);
}

// The local matrix is kept between changes and only its position column is remade for a
// move; it must always equal translation x rotation x scale.
TEST(Transforms, LocalMatrixIsTranslationTimesRotationTimesScaleAfterEveryChange) {
  HeadlessGame game;
  engine::Transform& t = game.World().CreateObject("o")->GetTransform();
  auto expectProduct = [&](const char* after) {
    // Built from the values the getters return, so a setter that stores a value but leaves part of
    // the kept matrix stale fails here.
    const glm::mat4 expected =
        glm::translate(glm::mat4(1.0f), t.LocalPosition()) *
        glm::mat4_cast(engine::Transform::EulerToQuat(t.LocalEulerAngles())) *
        glm::scale(glm::mat4(1.0f), t.LocalScale());
    EXPECT_EQ(t.LocalMatrix(), expected) << after;
  };
  expectProduct("new");
  t.SetLocalEulerAngles({0, 0, 30});
  expectProduct("turned");
  t.SetLocalPosition({1, -2, 3});
  expectProduct("moved");
  t.SetLocalScale({2, -1, 0.5f});
  expectProduct("scaled");
  // Moves now follow both a turn and a scale. In translation x rotation x scale the last column is
  // the position alone, so rewriting it must leave the other columns untouched.
  t.SetLocalPosition({-4, 0, 0});
  expectProduct("moved again");
  t.SetLocalEulerAngles({10, 180, -45});
  expectProduct("turned about every axis");
  t.SetLocalPosition({0, 5, 0});
  expectProduct("moved once more");
}

// A piece's placement relative to its frame (a body's object) changes with everything
// between them and with turns above, but not when the frame is only carried along.
TEST(Transforms, VersionRelativeToAFrameIgnoresOnlyMovesOfTheFrameAndAbove) {
  HeadlessGame game;
  engine::World& w = game.World();
  engine::GameObject* top = w.CreateObject("top");
  engine::GameObject* frame = w.CreateObject("frame", top);
  engine::GameObject* middle = w.CreateObject("middle", frame);
  engine::GameObject* piece = w.CreateObject("piece", middle);
  engine::GameObject* elsewhere = w.CreateObject("elsewhere");
  const engine::Transform& f = frame->GetTransform();
  // counts tells whether the version must differ after apply has run.
  struct Change {
    const char* what;
    std::function<void()> apply;
    bool counts;
  };
  // The order matters, as the changes pile up on the same objects: "elsewhere" is moved once while
  // unrelated to the piece and once after it has become the frame's parent.
  const std::vector<Change> changes = {
      {"frame moved",
       [&] {
         frame->GetTransform().SetLocalPosition({1, 2, 0});
       },
       false},
      {"top moved",
       [&] {
         top->GetTransform().SetPosition({5, 0, 0});
       },
       false},
      {"frame turned",
       [&] {
         frame->GetTransform().SetLocalEulerAngles({0, 180, 0});
       },
       true},
      {"top scaled",
       [&] {
         top->GetTransform().SetLocalScale({2, 2, 2});
       },
       true},
      {"middle moved",
       [&] {
         middle->GetTransform().SetLocalPosition({0, 1, 0});
       },
       true},
      {"piece moved",
       [&] {
         piece->GetTransform().SetLocalPosition({0, 1, 0});
       },
       true},
      {"piece turned",
       [&] {
         piece->GetTransform().SetLocalEulerAngles({0, 0, 30});
       },
       true},
      {"elsewhere moved",
       [&] {
         elsewhere->GetTransform().SetPosition({1, 0, 0});
       },
       false},
      {"frame moved under another parent", [&] { frame->SetParent(elsewhere, false); }, true},
      {"new parent moved",
       [&] {
         elsewhere->GetTransform().SetPosition({2, 0, 0});
       },
       false},
  };
  for (const Change& c : changes) {
    // Read anew before each change, so an entry answers only for its own effect.
    const uint64_t before = piece->GetTransform().VersionRelativeTo(f);
    c.apply();
    EXPECT_EQ(piece->GetTransform().VersionRelativeTo(f) != before, c.counts) << c.what;
  }
  // Not an ancestor: every change of its own chain counts.
  const uint64_t before = frame->GetTransform().VersionRelativeTo(piece->GetTransform());
  // The same kind of move did not count for the piece relative to the frame. Here the reference is
  // below the object asked about, so there is no common carrier to leave out.
  elsewhere->GetTransform().SetPosition({3, 0, 0});
  EXPECT_NE(frame->GetTransform().VersionRelativeTo(piece->GetTransform()), before);
}

TEST(Transforms, WatchedPlacementClockMovesOnlyForChangesAtOrAboveAWatchedObject) {
  HeadlessGame game;
  engine::World& w = game.World();
  engine::GameObject* holder = w.CreateObject("holder");
  engine::GameObject* other = w.CreateObject("other");
  engine::GameObject* block = w.CreateObject("block", holder);
  engine::GameObject* below = w.CreateObject("below", block);
  block->WatchPlacement();
  // The clock is static and not tied to one world, so only a difference across a single move is
  // meaningful, not its value.
  auto moves = [](engine::GameObject* o, float x) {
    const uint64_t before = engine::Transform::WatchedPlacementClock();
    o->GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
    return engine::Transform::WatchedPlacementClock() != before;
  };
  EXPECT_TRUE(moves(block, 1.0f));
  EXPECT_TRUE(moves(holder, 1.0f));
  EXPECT_FALSE(moves(other, 1.0f));
  EXPECT_FALSE(moves(below, 1.0f));  // below the watched object: not where it is
  EXPECT_FALSE(moves(block, 1.0f));  // the same value again is no change

  block->SetParent(other);  // the watch goes along
  // A new value, so the clock stays still because the holder is no longer above the block, not
  // because nothing changed.
  EXPECT_FALSE(moves(holder, 2.0f));
  EXPECT_TRUE(moves(other, 2.0f));

  block->UnwatchPlacement();
  // Again new values for both objects: the moves are real, but nobody is watching them any more.
  EXPECT_FALSE(moves(block, 3.0f));
  EXPECT_FALSE(moves(other, 3.0f));
}

// Turns with zero angles take a shortcut; the quaternion must stay the same to the bit
// (replays and the physics depend on it), signed zeros included.
TEST(Transforms, EulerTurnIsTheProductOfAxisTurnsToTheBit) {
  // Besides ordinary turns, the list has signed zeros in different places and 1e-44, which is not
  // zero but becomes zero when converted to radians as a float. A shortcut that tests the angle
  // has to give the same bits for it too.
  for (glm::vec3 e : {glm::vec3(0, 180, 0), glm::vec3(0, 0, -37.5f), glm::vec3(-0.0f, 0, 12),
                      glm::vec3(10, 20, 30), glm::vec3(0, -0.0f, -0.0f), glm::vec3(1e-44f, 0, 0),
                      glm::vec3(0, 0, -0.0f), glm::vec3(0, 0, 0), glm::vec3(0, 0, 200)}) {
    const glm::quat expected = glm::angleAxis(glm::radians(e.y), glm::vec3(0, 1, 0)) *
                               glm::angleAxis(glm::radians(e.x), glm::vec3(1, 0, 0)) *
                               glm::angleAxis(glm::radians(e.z), glm::vec3(0, 0, 1));
    const glm::quat q = engine::Transform::EulerToQuat(e);
    // Compares bytes because == treats 0.0 and -0.0 as equal and would hide a lost sign.
    EXPECT_EQ(std::memcmp(&q, &expected, sizeof q), 0) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(Transforms, EulerAnglesSurviveAQuaternionRoundTrip) {
  for (glm::vec3 e : {glm::vec3(0, 180, 0), glm::vec3(10, 20, 30), glm::vec3(0, 0, 315)}) {
    glm::vec3 back = engine::Transform::QuatToEuler(engine::Transform::EulerToQuat(e));
    glm::quat a = engine::Transform::EulerToQuat(e), b = engine::Transform::EulerToQuat(back);
    // The angles themselves may come back in another form, such as -45 for 315, so the turns are
    // compared instead. A quaternion and its negative are the same turn, hence the absolute value
    // of the dot product.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
  }
}

}  // namespace
