/*
 * Gives physics tests a headless game with a Physics2D subsystem, helpers that place objects,
 * blocks and bodies, and a log of contact events. A test builds its scene with Object, Block or
 * DynamicBox, advances it with Steps, then queries Physics() or counts log lines. A recorder
 * writes to that log only if the test passes log_ to its constructor.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "tests/support/headless_game.h"

namespace physics_test {

// Writes every contact hook as "<own object>:<event>:<other object>".
class ContactRecorder : public engine::Component {
 public:
  // Recorders given the same vector share one list, with lines in the order the hooks ran; the
  // vector must outlive them.
  explicit ContactRecorder(std::vector<std::string>& inputLog) : log_(inputLog) {}
  void OnCollisionEnter(engine::GameObject& other) override { Write("enter", other); }
  void OnCollisionStay(engine::GameObject& other) override { Write("stay", other); }
  void OnTriggerEnter(engine::GameObject& other) override { Write("trigger", other); }

 private:
  void Write(const char* what, engine::GameObject& other) {
    log_.push_back(Object().Name() + ":" + what + ":" + other.Name());
  }
  std::vector<std::string>& log_;
};

// A world with the physics, one physics step per frame (the start-up frame is spent).
class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() : game_(0.02) {
    physics_ = &World().AddSubsystem<engine::Physics2D>(World());
    game_.Step();
  }

  engine::World& World() { return game_.World(); }
  engine::Physics2D& Physics() { return *physics_; }

  void Steps(int count) {
    // Counts physics steps, not frames: a frame that runs none is followed by another, and one
    // that runs too many overshoots the target and fails the assertion below.
    const uint64_t target = World().GetTime().physicsStepCount + uint64_t(count);
    while (World().GetTime().physicsStepCount < target) game_.Step();
    ASSERT_EQ(World().GetTime().physicsStepCount, target) << "one physics step per frame expected";
  }

  engine::GameObject* Object(const std::string& name, glm::vec2 position,
                             engine::GameObject* parent = nullptr) {
    engine::GameObject* o = World().CreateObject(name, parent);
    // With a parent the position is local: under an unrotated, unscaled parent at (0, -5), a
    // position of (0, 1) ends up at (0, -4) in the world.
    if (parent)
      o->GetTransform().SetLocalPosition(glm::vec3(position, 0.0f));
    else
      o->GetTransform().SetPosition(glm::vec3(position, 0.0f));
    return o;
  }
  // A static block whose box is centred on `position`.
  engine::GameObject* Block(const std::string& name, glm::vec2 position, glm::vec2 size,
                            int layer = 0) {
    engine::GameObject* o = Object(name, position);
    o->SetLayer(layer);
    o->AddComponent<engine::BoxCollider2D>(size);
    return o;
  }
  engine::GameObject* DynamicBox(const std::string& name, glm::vec2 position, glm::vec2 size,
                                 int layer = 0) {
    // Body type and gravity scale keep their defaults, so a test that needs a still piece changes
    // them itself.
    engine::GameObject* o = Object(name, position);
    o->SetLayer(layer);
    o->AddComponent<engine::Rigidbody2D>();
    o->AddComponent<engine::BoxCollider2D>(size);
    return o;
  }
  // Matches whole lines, so "A:enter:B" and "B:enter:A" are counted apart.
  int Count(const std::string& line) const {
    int n = 0;
    for (auto& l : log_) n += l == line ? 1 : 0;
    return n;
  }

  testing_support::HeadlessGame game_;
  engine::Physics2D* physics_ = nullptr;
  std::vector<std::string> log_;
};

}  // namespace physics_test
