// One headless frame over many objects, each with one trivial component.
#include <benchmark/benchmark.h>

#include "engine/core/world.h"

namespace {

struct Trivial : engine::Component {
  int frames = 0;
  void Update() override { ++frames; }
  void FixedUpdate() override { ++frames; }
};

void BM_HeadlessFrame(benchmark::State& state) {
  engine::World world(std::make_unique<engine::VirtualClock>(1.0 / 60.0));
  world.GetLog().SetSink([](const std::string&) {});
  // The names repeat, so no object can be told apart by name; only their number matters.
  for (int i = 0; i < state.range(0); ++i) world.CreateObject("o")->AddComponent<Trivial>();
  // This step is not timed, so work done once for new objects stays out of the result.
  world.Step();
  for (auto _ : state) world.Step();
  state.SetLabel("objects=" + std::to_string(state.range(0)));
}
// The difference between the two times, divided by 100, estimates the cost of one more object.
BENCHMARK(BM_HeadlessFrame)->Arg(1000)->Arg(1100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
