#include <cstdio>

#include "app/frame_timing.h"
#include "app/runners.h"
#include "app/world_setup.h"
#include "engine/core/game_object.h"
#include "engine/input/scripted_input.h"
#include "engine/text/text.h"
#include "game/services/stage_manager.h"
#include "game/stagedata/replay.h"
#include "game/stagedata/stage_save_manager.h"
#include "game/stageplay/main_manager.h"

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

bool ReadReplayFile(const std::string& path, game::Replay& replay) {
  const engine::text::TextResult text = engine::text::ReadTextFile(path);
  if (!text) {
    std::fprintf(stderr, "chromawalk: %s: %s\n", path.c_str(), text.error.c_str());
    return false;
  }
  const game::ReplayReadResult read = game::ReadReplay(text.text);
  if (!read.Ok()) {
    std::fprintf(stderr, "chromawalk: %s: %s\n", path.c_str(), read.error->ToString().c_str());
    return false;
  }
  replay = read.replay;
  return true;
}

std::string ReplaySummary(engine::World& world, const game::StageOutcome& outcome) {
  int stage = game::StageManager::nowPlayingStage;
  if (engine::GameObject* main = world.Find("Main Manager"))
    if (auto* manager = main->GetComponent<game::MainManager>()) stage = manager->stageNumber;
  return "scene=" + world.ActiveSceneName() + " state=" + game::GameStateName(outcome.state) +
         " stage=" + std::to_string(stage) + " stars=" + std::to_string(outcome.stars) +
         " out=" + std::to_string(outcome.out) + " lost=" + std::to_string(outcome.lost) +
         " frames=" + std::to_string(outcome.frames);
}

namespace {

// A replay's stage played to its end: NEXT_STAGE, or every walker gone, or the frame limit.
int RunReplay(engine::World& w, const GameOptions& options) {
  game::Replay replay;
  if (!ReadReplayFile(options.replay, replay)) return 2;
  game::AddReplayPlayer(w, replay);
  const int limit = options.frames > 0 ? options.frames : game::kReplayFrameLimit;
  const game::StageOutcome outcome = game::PlayUntilFinished(w, limit);
  std::printf("%s\n", ReplaySummary(w, outcome).c_str());
  return 0;
}

}  // namespace

int RunExport(const GameOptions& options) {
  auto g = ComposeWorld(Platform::HEADLESS, std::make_unique<engine::VirtualClock>(1.0 / 60.0),
                        nullptr, nullptr, options.windowWidth, options.windowHeight, options.prefs);
  engine::World& w = *g->world;
  if (!w.HasScene(options.scene)) {
    std::fprintf(stderr, "chromawalk: no scene named \"%s\"\n", options.scene.c_str());
    return 2;
  }
  w.LoadScene(options.scene);
  w.Step();  // the stage is built before the first frame
  game::StageSaveManager* saver = nullptr;
  if (engine::GameObject* object = w.Find("Stage Save Manager"))
    saver = object->GetComponent<game::StageSaveManager>();
  if (!saver) saver = w.CreateObject("Stage Save Manager")->AddComponent<game::StageSaveManager>();
  if (!saver->DoSave()) {
    std::fprintf(stderr, "chromawalk: not exported: %s\n", saver->saveError.c_str());
    return 1;
  }
  std::printf("exported %s\n", saver->savedFile.string().c_str());
  return 0;
}

int RunHeadless(const GameOptions& options) {
  if (!options.screenshot.empty()) {
    std::fprintf(stderr, "chromawalk: --screenshot needs a window; leave out --headless\n");
    return 2;
  }
  // A replay acts through the pointer, so it needs a scripted one.
  std::unique_ptr<engine::input::InputSource> input;
  if (!options.replay.empty()) input = std::make_unique<engine::input::ScriptedInput>();
  auto g =
      ComposeWorld(Platform::HEADLESS, std::make_unique<engine::VirtualClock>(1.0 / 60.0), nullptr,
                   std::move(input), options.windowWidth, options.windowHeight, options.prefs);
  engine::World& w = *g->world;
  if (!w.HasScene(options.scene)) {
    std::fprintf(stderr, "chromawalk: no scene named \"%s\"\n", options.scene.c_str());
    return 2;
  }
  AddDiagnostics(w, options);
  OpenStartScene(w, options);
  if (!options.replay.empty()) return RunReplay(w, options);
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
