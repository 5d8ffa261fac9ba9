// The game's own CPU work for one frame of the render demo scene: the whole frame with the
// null render backend (culling, sorting, post-processing and outline bookkeeping, the
// canvas), so the GL driver is not part of it. scripts/render-perf adds the numbers of
// the real window under Xvfb.
#include <benchmark/benchmark.h>

#include "demo/render_demo_scene.h"
#include "engine/device/null_device.h"
#include "engine/input/input.h"
#include "engine/render/null_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"

namespace {

// The demo scene in a headless world drawing through the null backend.
engine::render::RenderSystem& BuildDemoWorld(engine::World& world,
                                             engine::device::NullDevice& device) {
  world.GetLog().SetSink([](const std::string&) {});
  world.Provide<engine::device::Device>(&device);
  world.AddSubsystem<engine::input::Input>();
  auto& render =
      engine::render::RenderSystem::Install(world, std::make_shared<engine::render::NullBackend>());
  world.AddSubsystem<engine::ui::UiSystem>();
  game::render_demo::Build(world);
  return render;
}

void BM_DemoFrame(benchmark::State& state) {
  engine::device::NullDevice device(1280, 720);
  engine::World world(std::make_unique<engine::VirtualClock>(1.0 / 60.0));
  auto& render = BuildDemoWorld(world, device);
  world.Step();
  for (auto _ : state) world.Step();
  state.SetLabel("renderers=" + std::to_string(render.RendererCount()));
}
BENCHMARK(BM_DemoFrame)->Unit(benchmark::kMicrosecond);

// The same frame with many more cubes, to see how the draw list scales.
void BM_DemoFrameManyCubes(benchmark::State& state) {
  engine::device::NullDevice device(1280, 720);
  engine::World world(std::make_unique<engine::VirtualClock>(1.0 / 60.0));
  auto& render = BuildDemoWorld(world, device);
  auto cube = engine::render::Mesh::Cube();
  auto material = engine::render::MakeColorMaterial("Red", {1, 0, 0, 1});
  for (int i = 0; i < state.range(0); ++i) {
    auto* o = world.CreateObject("Block");
    o->GetTransform().SetPosition({float(i % 40) * 0.4f - 8.0f, float(i / 40) * 0.4f - 4.0f, 0.0f});
    o->AddComponent<engine::render::MeshRenderer>(cube, material);
  }
  world.Step();
  for (auto _ : state) world.Step();
  state.SetLabel("renderers=" + std::to_string(render.RendererCount()));
}
BENCHMARK(BM_DemoFrameManyCubes)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
