#include <box2d/box2d.h>

#include <cstdint>
#include <limits>

#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

using engine::GameObject;
using engine::Handle;
using engine::HandleTable;

// Whatever a pointer's width, Box2D's user data must name the component: everything the
// physics reports goes through it. A 32-bit pointer (wasm32) keeps the low 32 bits only.
uintptr_t As32BitPointer(uintptr_t word) {
  return uintptr_t(uint32_t(word));
}

TEST(HandleTableTest, AWordCutToThirtyTwoBitsStillNamesTheFullHandle) {
  HandleTable table;
  const Handle handle{7, 0xfedcba98u};
  table.Add(handle);
  const uintptr_t word = HandleTable::UserData(handle);
  EXPECT_EQ(As32BitPointer(word), word);
  EXPECT_EQ(table.Find(As32BitPointer(word)), handle);
}

TEST(HandleTableTest, ARemovedOrUnknownSlotNamesNothing) {
  HandleTable table;
  const Handle first{3, 1}, reused{3, 2};
  table.Add(first);
  table.Remove(first);
  EXPECT_TRUE(table.Find(HandleTable::UserData(first)).IsNone());
  table.Add(reused);
  table.Remove(first);  // a stale removal leaves the slot's new occupant alone
  EXPECT_EQ(table.Find(HandleTable::UserData(reused)), reused);
  EXPECT_TRUE(table.Find(0).IsNone());
  EXPECT_TRUE(table.Find(99).IsNone());
}

class UserDataTest : public PhysicsTest {};

// A collider in a reused slot has a generation above one, the case a cut-off generation
// gets wrong: its fixtures' and body's words still fit 32 bits, and queries and contacts
// find it.
TEST_F(UserDataTest, ACollidersWordsFitThirtyTwoBitsAndNameIt) {
  GameObject* old = Block("Old", {5.0f, 5.0f}, {1.0f, 1.0f});
  const Handle oldHandle = old->GetComponent<engine::BoxCollider2D>()->GetHandle();
  World().Destroy(*old);
  game_.Step();
  GameObject* ground = Block("Ground", {0.0f, -0.5f}, {20.0f, 1.0f});
  auto* collider = ground->GetComponent<engine::BoxCollider2D>();
  ASSERT_EQ(collider->GetHandle().index, oldHandle.index) << "the slot was not reused";
  ASSERT_GT(collider->GetHandle().generation, oldHandle.generation);

  GameObject* box = DynamicBox("Box", {0.0f, 0.6f}, {1.0f, 1.0f});
  box->AddComponent<ContactRecorder>(log_);
  auto* body = box->GetComponent<engine::Rigidbody2D>();
  Steps(30);

  for (b2Fixture* f : collider->Fixtures()) {
    const uintptr_t word = f->GetUserData().pointer;
    EXPECT_EQ(As32BitPointer(word), word);
    EXPECT_EQ(Physics().HandleOfUserData(As32BitPointer(word)), collider->GetHandle());
  }
  const uintptr_t bodyWord = body->Body()->GetUserData().pointer;
  EXPECT_EQ(Physics().HandleOfUserData(As32BitPointer(bodyWord)), body->GetHandle());

  engine::RaycastHit2D hit = Physics().CircleCast({3.0f, 1.0f}, 0.25f, {0.0f, -1.0f}, 2.0f);
  EXPECT_EQ(hit.collider.Get(), collider);
  EXPECT_EQ(Count("Box:enter:Ground"), 1) << "the box landed on the ground";
}

}  // namespace
}  // namespace physics_test
