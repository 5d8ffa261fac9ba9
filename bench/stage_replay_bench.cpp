// Stage data at run time: reading the shipped stage file, and playing a shipped stage's
// replay headless from its first frame to its result (target: at least 1,000 game seconds
// per CPU second).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "engine/text/text.h"
#include "game/scenes/templates/stage_element_templates.h"
#include "game/stagedata/replay.h"
#include "game/stagedata/stage_file.h"
#include "tests/support/game_fixture.h"

namespace {

void BM_ReadShippedStageFile(benchmark::State& state) {
  const engine::text::TextResult text = engine::text::ReadTextResource(game::kStageFileResource);
  if (!text) {
    state.SkipWithError(text.error.c_str());
    return;
  }
  for (auto _ : state) {
    game::stagefile::StageReadResult result = game::stagefile::ReadStageFile(text.text);
    benchmark::DoNotOptimize(result);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.text.size()));
}
BENCHMARK(BM_ReadShippedStageFile);

void BM_ReplayStage(benchmark::State& state) {
  const int stage = int(state.range(0));
  char name[32];
  std::snprintf(name, sizeof name, "replays/stage%02d.replay", stage);
  const engine::text::TextResult text = engine::text::ReadTextResource(name);
  const game::ReplayReadResult replay = game::ReadReplay(text.text);
  if (!text || !replay.Ok()) {
    state.SkipWithError("no replay for this stage");
    return;
  }
  double gameSeconds = 0.0;
  int stars = 0;
  for (auto _ : state) {
    testing_support::GameFixture fixture;
    // As the headless runner plays it: no frame is drawn.
    fixture.Game().Render().SetDrawsFrames(false);
    fixture.Game().Ui().SetDrawsFrames(false);
    const std::string scene = "Stage" + std::to_string(stage);
    fixture.World().RegisterScene(
        scene, [stage](engine::World& w) { game::BuildStageFromFile(w, stage); });
    fixture.Load(scene);
    game::AddReplayPlayer(fixture.World(), replay.replay);
    const game::StageOutcome outcome =
        game::PlayUntilFinished(fixture.World(), game::kReplayFrameLimit);
    gameSeconds += outcome.frames / 60.0;
    stars = outcome.stars;
  }
  // Game time played per CPU second of the whole run, set-up included.
  state.counters["game_s_per_cpu_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.counters["stars"] = stars;
}
BENCHMARK(BM_ReplayStage)->Arg(1)->Arg(7)->Arg(12)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
