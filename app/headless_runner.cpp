#include <cstdio>

#include "app/frame_timing.h"
#include "app/runners.h"
#include "app/world_setup.h"

namespace app {

int RunHeadless(const GameOptions& options) {
  if (!options.screenshot.empty()) {
    std::fprintf(stderr, "chromawalk: --screenshot needs a window; leave out --headless\n");
    return 2;
  }
  auto g = ComposeWorld(Platform::HEADLESS, std::make_unique<engine::VirtualClock>(1.0 / 60.0), nullptr, nullptr,
                        options.windowWidth, options.windowHeight);
  engine::World& w = *g->world;
  if (!w.HasScene(options.scene)) {
    std::fprintf(stderr, "chromawalk: no scene named \"%s\"\n", options.scene.c_str());
    return 2;
  }
  w.LoadScene(options.scene);
  int frames = options.frames > 0 ? options.frames : 600;
  FrameTiming timing;
  double firstFrame = 0.0;
  for (int i = 0; i < frames; ++i) {
    double c0 = ThreadCpuSeconds();
    w.Step();
    timing.Add(ThreadCpuSeconds() - c0, 0.0);
    if (i == 0) firstFrame = SteadySeconds() - options.startSeconds;
  }
  if (options.timing) timing.Print(firstFrame);
  return 0;
}

}  // namespace app
