// "Is the pointer over a control" in the game's own scenes: stage 1 (its buttons, star
// panel, settings panel and colour ring) and the title, with the pointer over the playfield
// (the common case: a press there opens the ring) and over a button.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/world.h"
#include "engine/ui/ui_system.h"
#include "tests/support/game_fixture.h"

namespace {

// At 1920 x 1080: the middle of the screen, and the top-right button of every scene (the
// settings button on the title, the home button on a stage).
constexpr glm::vec2 kPlayfield{960.0f, 540.0f};
constexpr glm::vec2 kButton{1830.0f, 990.0f};

void Query(benchmark::State& state, const std::string& inputScene, glm::vec2 inputPoint) {
  testing_support::GameFixture fixture;
  fixture.Load(inputScene);
  fixture.Step(120);
  const engine::ui::UiSystem& ui = fixture.Game().Ui();
  bool over = false;
  for (auto _ : state) {
    over = ui.IsOverControl(inputPoint);
    benchmark::DoNotOptimize(over);
  }
  state.counters["over"] = over ? 1 : 0;
}

void BM_StagePointerOverPlayfield(benchmark::State& state) {
  Query(state, "Stage1", kPlayfield);
}
BENCHMARK(BM_StagePointerOverPlayfield)->Unit(benchmark::kMicrosecond);

void BM_StagePointerOverButton(benchmark::State& state) {
  Query(state, "Stage1", kButton);
}
BENCHMARK(BM_StagePointerOverButton)->Unit(benchmark::kMicrosecond);

void BM_TitlePointerOverPlayfield(benchmark::State& state) {
  Query(state, "TitleScene", kPlayfield);
}
BENCHMARK(BM_TitlePointerOverPlayfield)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
