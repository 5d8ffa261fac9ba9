// The stage solver's evaluations: how much game time one core plays per CPU second over a
// mix of the twelve shipped stages (target: at least 1,500 game seconds per CPU second),
// what the start-up of one evaluation costs (target: under 1 ms), and how evaluations per
// second scale with the number of worker processes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/solve/evaluation_wire.h"
#include "app/solve/stage_evaluator.h"
#include "app/solve/worker_pool.h"
#include "engine/text/text.h"

namespace {

constexpr int kStages = 12;

game::Replay ShippedReplay(int stage) {
  char name[32];
  std::snprintf(name, sizeof name, "replays/stage%02d.replay", stage);
  return game::ReadReplay(engine::text::ReadTextResource(name).text).replay;
}

// Stages 1..12 with their shipped replays: what the search plays most, replays that get
// walkers out.
struct Mix {
  std::vector<std::unique_ptr<solve::StageEvaluator>> evaluators;
  std::vector<game::Replay> replays;
  Mix() {
    for (int stage = 1; stage <= kStages; ++stage) {
      evaluators.push_back(std::make_unique<solve::StageEvaluator>(solve::StageSetup{stage, {}}));
      replays.push_back(ShippedReplay(stage));
    }
  }
};

void BM_EvaluateStageMix(benchmark::State& state) {
  const Mix mix;
  double gameSeconds = 0.0;
  double cpuSeconds = 0.0;
  double startupSeconds = 0.0;
  long evaluations = 0;
  for (auto _ : state) {
    for (int k = 0; k < kStages; ++k) {
      const solve::Evaluation e = mix.evaluators[size_t(k)]->Evaluate(mix.replays[size_t(k)]);
      gameSeconds += e.frames / 60.0;
      cpuSeconds += e.cpuSeconds;
      startupSeconds += e.startupSeconds;
      ++evaluations;
    }
  }
  state.counters["game_s_per_cpu_s"] = gameSeconds / cpuSeconds;
  state.counters["evaluations_per_s"] =
      benchmark::Counter(double(evaluations), benchmark::Counter::kIsRate);
  state.counters["startup_ms"] = startupSeconds / double(evaluations) * 1e3;
}
BENCHMARK(BM_EvaluateStageMix)->Unit(benchmark::kMillisecond);

// Making a world, building the stage and taking it down again, without playing a frame.
void BM_EvaluationStartup(benchmark::State& state) {
  const solve::StageEvaluator evaluator({int(state.range(0)), {}});
  solve::EvaluationLimits none;
  none.frameLimit = 0;
  for (auto _ : state) benchmark::DoNotOptimize(evaluator.Evaluate({}, none));
}
BENCHMARK(BM_EvaluationStartup)->Arg(1)->Arg(12)->Unit(benchmark::kMicrosecond);

// The mix on `jobs` worker processes, eight rounds of the twelve stages per batch, as the
// search sends its windows: evaluations per second of wall time.
void BM_EvaluationsOnWorkers(benchmark::State& state) {
  const int jobs = int(state.range(0));
  const Mix mix;
  // A request names its stage in its first byte.
  solve::WorkerPool pool(jobs, [&mix](const std::string& bytes) {
    const auto request = solve::DecodeRequest(bytes.substr(1));
    const int stage = int(bytes[0]);
    return solve::EncodeEvaluation(
        mix.evaluators[size_t(stage - 1)]->Evaluate(request->replay, request->limits));
  });
  std::vector<std::string> batch;
  for (int round = 0; round < 8; ++round)
    for (int stage = 1; stage <= kStages; ++stage)
      batch.push_back(char(stage) + solve::EncodeRequest({mix.replays[size_t(stage - 1)], {}}));
  long evaluations = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(pool.RunAll(batch));
    evaluations += long(batch.size());
  }
  state.counters["evaluations_per_s"] =
      benchmark::Counter(double(evaluations), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EvaluationsOnWorkers)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
