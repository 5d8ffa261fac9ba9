#include <CLI/CLI.hpp>
#include <string>

#include "app/frame_timing.h"
#include "app/runners.h"
#include "game/scenes/templates/stage_element_templates.h"
#include "game/services/stage_manager.h"

int main(int argc, char** argv) {
  app::GameOptions options;
  options.startSeconds = app::SteadySeconds();

  CLI::App cli{"Chromawalk: change the background colour to clear the walkers' way"};
  cli.set_version_flag("--version", std::string("chromawalk ") + CHROMA_VERSION);
  auto* sceneOption =
      cli.add_option("--scene", options.scene, "Scene to start in")->capture_default_str();
  cli.add_option("--stage", options.stage,
                 "Start in this stage (0 is the tutorial) as the stage select opens it: it "
                 "becomes the current stage, so its clear goes on to the next")
      ->check(CLI::Range(0, game::kLastStage))
      ->excludes(sceneOption);
  cli.add_option("--prefs", options.prefs,
                 "Preference store file (SQLite); headless runs keep it in memory otherwise");
  cli.add_option("--frames", options.frames, "Run this many frames, then exit (0: until closed)")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--screenshot", options.screenshot,
                 "Write a PNG of the last frame (with --frames)");
  cli.add_flag("--headless", options.headless,
               "No window, no sound: a virtual clock at 60 frames a second");
  cli.add_option("--width", options.windowWidth, "Window width in pixels")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  cli.add_option("--height", options.windowHeight, "Window height in pixels")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  cli.add_flag("--timing", options.timing, "Print start-up time and CPU time per frame");
  cli.add_option("--replay", options.replay,
                 "Play this replay of colour choices and report the result; in a window the "
                 "stage is drawn as it plays (with --screenshot: the picture of frame --frames)")
      ->check(CLI::ExistingFile);
  cli.add_option("--stage-file", options.stageFile, "Build the stages from this stage file")
      ->check(CLI::ExistingFile);
  cli.add_flag("--export", options.exportStage,
               "Write the opened stage as \"Stage<N>.csv\" here, then exit");
  cli.add_flag("--diagnostics", options.diagnostics,
               "Developer read-outs over every scene: frame rate, quality level, screen size "
               "and the stored clear counters");
  cli.add_option("--diagnostics-camera", options.diagnosticsCamera,
                 "Developer camera mover on every scene's main camera: sway or slide it")
      ->check(CLI::IsMember({"move", "slide"}));
  CLI11_PARSE(cli, argc, argv);
  if (options.stage >= 0) options.scene = "Stage" + std::to_string(options.stage);

  if (!options.screenshot.empty() && options.frames == 0) options.frames = 1;
  if (!options.stageFile.empty()) game::SetStageFilePath(options.stageFile);
  if (options.exportStage) return app::RunExport(options);
  return options.headless ? app::RunHeadless(options) : app::RunDesktop(options);
}
