// Ten walkers running on a stage of 300 blocks, headless, with everything a walker does:
// three ground casts per physics step, the probes' contacts, the animator, the figure.
// Goal: one minute of game time in under 60 ms on one core (1,000 times real time).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "game/colorlayers/color_model.h"
#include "game/services/audio_manager.h"
#include "game/walkers/people.h"
#include "game/walkers/walker_templates.h"
#include "tests/support/headless_game.h"

namespace {

constexpr int kWalkers = 10;
constexpr int kFloors = 5;
constexpr int kFloorBlocks = 56;  // 5 x 56 floor blocks and 5 x 4 wall blocks: 300
constexpr float kFloorSpacing = 2.5f;

// Five floors, each with a wall at either end, two walkers on each: they run to and fro
// for as long as the benchmark lasts.
struct Stage {
  std::unique_ptr<testing_support::HeadlessGame> game;

  explicit Stage(double frameStep) {
    game::AudioManager::instance.Reset();
    game = std::make_unique<testing_support::HeadlessGame>(frameStep);
    engine::World& world = game->World();
    game::InstallGameLayers(world.Layers());
    game::ConfigureGameCollisions(game->Physics(), world.Layers());
    game::CreateAudioManagerObject(world);
    const int ground = world.Layers().NameToLayer(game::LAYER_GROUND);
    engine::GameObject* stageData = world.CreateObject("Stage Data");
    auto block = [&](float x, float y) {
      engine::GameObject* b = world.CreateObject("Block", stageData);
      b->SetTag("Blue");
      b->SetLayer(ground);
      b->GetTransform().SetPosition({x, y, 0.0f});
      b->AddComponent<engine::BoxCollider2D>(glm::vec2(1.0f));
    };
    for (int f = 0; f < kFloors; ++f) {
      const float y = float(f) * kFloorSpacing - 5.0f;
      for (int i = 0; i < kFloorBlocks; ++i) block(float(i) - kFloorBlocks * 0.5f, y);
      for (int k = 0; k < 2; ++k) {
        block(-kFloorBlocks * 0.5f, y + 1.0f + float(k));
        block(kFloorBlocks * 0.5f - 1.0f, y + 1.0f + float(k));
      }
    }
    const engine::ObjectTemplate walker = game::PeopleTemplate();
    for (int i = 0; i < kWalkers; ++i) {
      const float y = float(i % kFloors) * kFloorSpacing - 5.0f + 0.6f;
      game::SpawnPeople(world, walker, {float(i) * 4.0f - 18.0f, y},
                        game::ColorMaterials()[size_t(i % game::COLOR_COUNT)]);
    }
  }
  ~Stage() { game::AudioManager::instance.Reset(); }

  int Alive() const {
    int n = 0;
    for (engine::GameObject* o : game->World().RootObjects())
      if (o->GetComponent<game::People>()) ++n;
    return n;
  }
};

// One minute of game time at 60 frames a second (3,000 physics steps).
void BM_WalkersOneMinute(benchmark::State& state) {
  int alive = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Stage stage(1.0 / 60.0);
    stage.game->Step(10);  // landed and running
    state.ResumeTiming();
    stage.game->Step(3600);
    state.PauseTiming();
    alive = stage.Alive();
    state.ResumeTiming();
  }
  state.counters["alive"] = alive;
  state.counters["game_seconds_per_second"] =
      benchmark::Counter(60.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_WalkersOneMinute)->Unit(benchmark::kMillisecond);

// One frame with exactly one physics step (frame step 0.02 s).
void BM_WalkersPhysicsStepFrame(benchmark::State& state) {
  Stage stage(0.02);
  stage.game->Step(50);
  for (auto _ : state) stage.game->Step();
  state.counters["alive"] = stage.Alive();
}
BENCHMARK(BM_WalkersPhysicsStepFrame)->Unit(benchmark::kMicrosecond);

// One frame at 1/60 s: most frames hold one physics step, one in six holds none.
void BM_WalkersFrame(benchmark::State& state) {
  Stage stage(1.0 / 60.0);
  stage.game->Step(60);
  for (auto _ : state) stage.game->Step();
  state.counters["alive"] = stage.Alive();
}
BENCHMARK(BM_WalkersFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
