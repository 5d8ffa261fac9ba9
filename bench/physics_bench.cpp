// Speed of the 2D physics on a stage-sized scene: the walkers' ground cast against 300
// static blocks, and one physics step of that stage with 10 walkers running on it.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace {

constexpr int kGroundLayer = 8;
constexpr int kPeopleLayer = 9;
constexpr int kColumns = 30;
constexpr int kRows = 10;  // 300 blocks
// Block tops lie at y = 0, 3, 6 and so on up to 27, with the underside of the next row 2 above
// each top.
constexpr float kRowSpacing = 3.0f;

// The raw pointers refer to parts of the world and are good only while it lives. The benchmarks
// call the physics directly and never step the world, so the rest of a frame is not timed.
struct Stage {
  std::unique_ptr<engine::World> world;
  engine::Physics2D* physics = nullptr;
  std::vector<engine::Rigidbody2D*> walkers;

  explicit Stage(int walkerCount) {
    world = std::make_unique<engine::World>(std::make_unique<engine::VirtualClock>(0.02));
    physics = &world->AddSubsystem<engine::Physics2D>(*world);
    // Walkers pass through one another, so those that share a row, from the eleventh on, do not
    // block each other.
    physics->SetLayerCollision(kPeopleLayer, kPeopleLayer, false);
    engine::GameObject* stageData = world->CreateObject("Stage Data");
    for (int row = 0; row < kRows; ++row)
      for (int col = 0; col < kColumns; ++col) {
        engine::GameObject* block = world->CreateObject("Block", stageData);
        block->SetLayer(kGroundLayer);
        // A block is placed by its centre, hence the -0.5: row 2 has its centre at 5.5 and its top
        // at 6.
        block->GetTransform().SetPosition({float(col), float(row) * kRowSpacing - 0.5f, 0.0f});
        block->AddComponent<engine::BoxCollider2D>(glm::vec2(1.0f, 1.0f));
      }
    for (int i = 0; i < walkerCount; ++i) {
      const int row = i % kRows;
      engine::GameObject* walker = world->CreateObject("Walker");
      walker->SetLayer(kPeopleLayer);
      // The foot circle below reaches down to the walker's origin (0.1 - 0.1 = 0), so it starts
      // 0.005 inside the block top, already in contact.
      walker->GetTransform().SetPosition(
          {5.0f + float(i), float(row) * kRowSpacing - 0.005f, -0.1f});
      auto* body = walker->AddComponent<engine::Rigidbody2D>();
      body->SetFreezeRotation(true);
      auto part = [&](const char* name, glm::vec2 at) {
        engine::GameObject* o = world->CreateObject(name, walker);
        o->SetLayer(kPeopleLayer);
        o->GetTransform().SetLocalPosition({at, 0.0f});
        return o;
      };
      part("Core", {0.0f, 0.5f})->AddComponent<engine::BoxCollider2D>(glm::vec2(0.4f, 0.8f));
      part("Foot", {0.0f, 0.1f})->AddComponent<engine::CircleCollider2D>(0.1f);
      part("Front", {0.3f, 0.5f})
          ->AddComponent<engine::BoxCollider2D>(glm::vec2(0.1f, 0.4f))
          ->SetIsTrigger(true);
      walkers.push_back(body);
    }
  }

  // What a running walker does every step: replace its whole velocity, turning at the ends.
  void Run() {
    for (engine::Rigidbody2D* w : walkers) {
      const float x = w->Position().x;
      // A body at rest counts as heading right, so new walkers start that way.
      float speed = w->Velocity().x < 0.0f ? -1.5f : 1.5f;
      // The floor spans x = -0.5 to 29.5, and turning early keeps walkers over it. A step of 0.02
      // covers 0.03: a walker at 27.02 turns, reaches 26.99 and keeps going left because its
      // velocity is now negative.
      if (x > float(kColumns) - 3.0f) speed = -1.5f;
      if (x < 2.0f) speed = 1.5f;
      w->SetVelocity({speed, 0.0f});
    }
  }
};

void BM_CircleCastOverStage(benchmark::State& state) {
  Stage stage(0);
  std::vector<glm::vec2> origins;
  // Each origin is 0.205 above a block top, less than the cast radius of 0.275, so the circle
  // starts 0.07 deep in the ground. The points repeat after 30, but neighbours in the list differ,
  // also where the last wraps to the first.
  for (int i = 0; i < 64; ++i)
    origins.push_back(
        {0.37f * float(i % kColumns), float(i % kRows) * kRowSpacing + 0.2f + 0.005f});
  const uint32_t mask = engine::LayerTable::Bit(kGroundLayer);
  size_t i = 0, met = 0;
  for (auto _ : state) {
    engine::RaycastHit2D hit =
        stage.physics->CircleCast(origins[i], 0.275f, {0.0f, -1.0f}, 0.755f, mask);
    met += hit ? 1 : 0;
    benchmark::DoNotOptimize(hit);
    i = (i + 1) % origins.size();
  }
  // The share of casts that hit: 1 means every one did.
  state.counters["met"] = benchmark::Counter(double(met) / double(state.iterations()));
}
BENCHMARK(BM_CircleCastOverStage);

void BM_CircleCastMissOverStage(benchmark::State& state) {
  Stage stage(0);
  const uint32_t mask = engine::LayerTable::Bit(kGroundLayer);
  size_t i = 0;
  for (auto _ : state) {
    // Between two rows: the cast meets nothing. Two origins in turn, so that each cast is
    // made afresh rather than answered by the one before from the same point.
    const glm::vec2 origin(i % 2 == 0 ? 10.0f : 11.5f, 2.0f);
    benchmark::DoNotOptimize(
        stage.physics->CircleCast(origin, 0.275f, {0.0f, -1.0f}, 0.755f, mask));
    ++i;
  }
}
BENCHMARK(BM_CircleCastMissOverStage);

void BM_PhysicsStepStageWithWalkers(benchmark::State& state) {
  Stage stage(int(state.range(0)));
  for (int i = 0; i < 50; ++i) {  // settle onto the blocks first
    stage.Run();
    stage.physics->PhysicsStep(*stage.world, 0.02f);
  }
  for (auto _ : state) {
    stage.Run();
    stage.physics->PhysicsStep(*stage.world, 0.02f);
  }
}
BENCHMARK(BM_PhysicsStepStageWithWalkers)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
