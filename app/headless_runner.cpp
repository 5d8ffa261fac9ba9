/*
 * Runs the game without a window, on a virtual clock, to play a number of frames, play a replay or
 * export a stage. Both runners compose a world, check the preference store and the scene name, and
 * only then load and step. A failed check returns its exit code at once, and a run that gets
 * through ends by checking that the store was saved. The replay reader and its summary also serve
 * the windowed runner, so both report a replay alike.
 */
#include <cstdio>

#include "app/frame_timing.h"
#include "app/run_checks.h"
#include "app/runners.h"
#include "app/world_setup.h"
#include "engine/core/game_object.h"
#include "engine/input/scripted_input.h"
#include "engine/text/text.h"
#include "game/services/stage_manager.h"
#include "game/stagedata/replay.h"
#include "game/stagedata/stage_load_manager.h"
#include "game/stagedata/stage_save_manager.h"
#include "game/stageplay/main_manager.h"

namespace app {

std::string HeadlessSummary(engine::World& world, int frames) {
  // The stage in play: the one the stage scene runs, else the current stage.
  int stage = game::StageManager::nowPlayingStage;
  // Without this object or its component, the number from StageManager stands.
  if (engine::GameObject* main = world.Find("Main Manager"))
    if (auto* manager = main->GetComponent<game::MainManager>()) stage = manager->stageNumber;
  return "scene=" + world.ActiveSceneName() +
         " state=" + game::GameStateName(game::MainManager::gameState) +
         " stage=" + std::to_string(stage) +
         " stars=" + std::to_string(game::StageManager::StageStar(stage)) +
         " frames=" + std::to_string(frames);
}

// Changes `replay` only when both reading and parsing succeed; otherwise the reason goes to
// stderr, and the callers turn false into the USAGE exit code.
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

// State, stars and frame count come from the given outcome, where HeadlessSummary reads the state
// and stars live. The line therefore tells the result as it stood when the outcome was taken, even
// if the world has stepped on since.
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
ExitCode RunReplay(GameWorld& g, const GameOptions& options) {
  engine::World& w = *g.world;
  game::Replay replay;
  if (!ReadReplayFile(options.replay, replay)) return ExitCode::USAGE;
  // The player joins the world before the first step, so it is there from the replay's first
  // frame.
  game::AddReplayPlayer(w, replay);
  // A positive frame count caps the replay; 0 falls back to the game's own limit.
  const int limit = options.frames > 0 ? options.frames : game::kReplayFrameLimit;
  const game::StageOutcome outcome = game::PlayUntilFinished(w, limit);
  // A stage that was never built has nothing to report.
  if (ExitCode code = CheckStageLoaded(w); code != ExitCode::OK) return code;
  std::printf("%s\n", ReplaySummary(w, outcome).c_str());
  return CheckStoreSaved(g);
}

}  // namespace

// Needs no input source, as nothing is played: the scene is loaded, stepped once so that its stage
// exists, and then saved to a file.
int RunExport(const GameOptions& options) {
  auto g = ComposeWorld(Platform::HEADLESS, std::make_unique<engine::VirtualClock>(1.0 / 60.0),
                        nullptr, nullptr, options.windowWidth, options.windowHeight, options.prefs);
  if (ExitCode code = CheckStoreOpened(*g, options); code != ExitCode::OK) return ToInt(code);
  engine::World& w = *g->world;
  if (!w.HasScene(options.scene)) {
    std::fprintf(stderr, "chromawalk: no scene named \"%s\"\n", options.scene.c_str());
    return ToInt(ExitCode::USAGE);
  }
  w.LoadScene(options.scene);
  w.Step();  // the stage is built before the first frame
  // A stage that did not load would be exported empty: nothing is written.
  if (const std::string problem = game::StageLoadProblem(w); !problem.empty()) {
    std::fprintf(stderr, "chromawalk: not exported: %s\n", problem.c_str());
    return ToInt(ExitCode::STAGE_NOT_LOADED);
  }
  // A saver the scene already has is used as it is; otherwise one is added on a new object. DoSave
  // is called directly, with no further step in between, so the stage is written as the first step
  // left it.
  game::StageSaveManager* saver = nullptr;
  if (engine::GameObject* object = w.Find("Stage Save Manager"))
    saver = object->GetComponent<game::StageSaveManager>();
  if (!saver) saver = w.CreateObject("Stage Save Manager")->AddComponent<game::StageSaveManager>();
  if (!saver->DoSave()) {
    std::fprintf(stderr, "chromawalk: not exported: %s\n", saver->saveError.c_str());
    return ToInt(ExitCode::OUTPUT_NOT_WRITTEN);
  }
  std::printf("exported %s\n", saver->savedFile.string().c_str());
  // The stage file is already written here, yet a store that failed to save still gives the run a
  // failing exit code.
  return ToInt(CheckStoreSaved(*g));
}

int RunHeadless(const GameOptions& options) {
  if (!options.screenshot.empty()) {
    std::fprintf(stderr, "chromawalk: --screenshot needs a window; leave out --headless\n");
    return ToInt(ExitCode::USAGE);
  }
  // A replay acts through the pointer, so it needs a scripted one.
  std::unique_ptr<engine::input::InputSource> input;
  if (!options.replay.empty()) input = std::make_unique<engine::input::ScriptedInput>();
  auto g =
      ComposeWorld(Platform::HEADLESS, std::make_unique<engine::VirtualClock>(1.0 / 60.0), nullptr,
                   std::move(input), options.windowWidth, options.windowHeight, options.prefs);
  if (ExitCode code = CheckStoreOpened(*g, options); code != ExitCode::OK) return ToInt(code);
  engine::World& w = *g->world;
  if (!w.HasScene(options.scene)) {
    std::fprintf(stderr, "chromawalk: no scene named \"%s\"\n", options.scene.c_str());
    return ToInt(ExitCode::USAGE);
  }
  AddDiagnostics(w, options);
  OpenStartScene(w, options);
  // RunReplay does its own stepping and reporting, so the frame loop and the timing below serve
  // only runs without a replay.
  if (!options.replay.empty()) return ToInt(RunReplay(*g, options));
  // With no count given, 600 frames at 1/60 second each make ten seconds of game time.
  int frames = options.frames > 0 ? options.frames : 600;
  FrameTiming timing(options.timing);
  double firstFrame = 0.0;
  for (int i = 0; i < frames; ++i) {
    timing.StepBegins();
    w.Step();
    timing.StepEnds();
    timing.FrameEnds();
    if (i == 0) {
      // Measured from the start of main to the end of the first step. It stays 0 when timing is
      // off, where Print writes nothing.
      if (timing.Enabled()) firstFrame = SteadySeconds() - options.startSeconds;
      // Asked once, after the step that builds the stage: a stage that did not load ends the run
      // here, before any summary is printed.
      if (ExitCode code = CheckStageLoaded(w); code != ExitCode::OK) return ToInt(code);
    }
  }
  timing.Print(firstFrame);
  std::printf("%s\n", HeadlessSummary(w, frames).c_str());
  return ToInt(CheckStoreSaved(*g));
}

}  // namespace app
