#include <cstdio>

#include "app/frame_timing.h"
#include "app/runners.h"
#include "app/world_setup.h"
#include "engine/core/game_object.h"
#include "game/stageplay/main_manager.h"
#include "game/stageplay/stage_manager.h"

namespace app {

std::string HeadlessSummary(engine::World& world, int frames) {
  // The stage in play: the one the stage scene runs, else the current stage.
  int stage = game::StageManager::nowPlayingStage;
  if (engine::GameObject* main = world.Find("Main Manager"))
    if (auto* manager = main->GetComponent<game::MainManager>()) stage = manager->stageNumber;
  return "scene=" + world.ActiveSceneName() +
         " state=" + game::GameStateName(game::MainManager::gameState) +
         " stage=" + std::to_string(stage) +
         " stars=" + std::to_string(game::StageManager::StageStar(stage)) +
         " frames=" + std::to_string(frames);
}

int RunHeadless(const GameOptions& options) {
  if (!options.screenshot.empty()) {
    std::fprintf(stderr, "chromawalk: --screenshot needs a window; leave out --headless\n");
    return 2;
  }
  auto g = ComposeWorld(Platform::HEADLESS, std::make_unique<engine::VirtualClock>(1.0 / 60.0), nullptr, nullptr,
                        options.windowWidth, options.windowHeight, options.prefs);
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
  std::printf("%s\n", HeadlessSummary(w, frames).c_str());
  return 0;
}

}  // namespace app
