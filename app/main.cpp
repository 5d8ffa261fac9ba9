#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <limits>
#include <string>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/data_location.h"
#include "app/exit_codes.h"
#include "app/frame_timing.h"
#include "app/runners.h"
#include "chroma_revision.h"
#include "game/scenes/templates/stage_element_templates.h"
#include "game/services/stage_manager.h"

namespace {

// A whole number from `inputMin` to `inputMax`, refused in a few plain words otherwise.
CLI::Validator WholeNumber(int inputMin, int inputMax) {
  const std::string range = std::to_string(inputMin) + ".." + std::to_string(inputMax);
  return CLI::Validator(
      [inputMin, inputMax, range](std::string& text) -> std::string {
        int value = 0;
        const char* end = text.data() + text.size();
        const auto [at, error] = std::from_chars(text.data(), end, value);
        if (error != std::errc() || at != end || text.empty())
          return "\"" + text + "\" is not a whole number in " + range;
        if (value < inputMin || value > inputMax) return text + " is outside " + range;
        return {};
      },
      "INT in " + range);
}

constexpr int kIntMax = std::numeric_limits<int>::max();

// "chromawalk 0.1.0 (git 5e42417)": the project's version, and the revision of a build
// from git.
std::string VersionText() {
  std::string text = std::string("chromawalk ") + CHROMA_VERSION;
  if (*CHROMA_REVISION) text += std::string(" (git ") + CHROMA_REVISION + ")";
  return text;
}

// Pictures, textures and sound buffers of a quarter of a megabyte and more come and go
// (a new render resolution, a piece of music being rendered). After the first such block
// is freed, glibc raises the size from which it maps blocks on their own and keeps the
// later ones in its heap, where freeing them seldom gives the memory back. A fixed size
// keeps mapping each big block apart, so freeing it returns its pages. Fixing it also
// fixes the size of free memory at the heap's top that glibc gives back, at 128 KiB: a
// frame's worth of the GL driver's small buffers would then go back to the system and be
// faulted in anew every frame (hundreds of page faults a frame); 2 MiB keeps them.
void MapLargeBlocksApart() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  mallopt(M_TRIM_THRESHOLD, 2 * 1024 * 1024);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  MapLargeBlocksApart();
  app::GameOptions options;
  options.startSeconds = app::SteadySeconds();

  CLI::App cli{"Chromawalk: change the background colour to clear the walkers' way"};
  cli.footer(app::kExitCodeHelp);
  cli.set_version_flag("--version", VersionText());
  auto* sceneOption =
      cli.add_option("--scene", options.scene, "Scene to start in")->capture_default_str();
  cli.add_option("--stage", options.stage,
                 "Start in this stage (0 is the tutorial) as the stage select opens it: it "
                 "becomes the current stage, so its clear goes on to the next")
      ->check(WholeNumber(0, game::kLastStage))
      ->excludes(sceneOption);
  cli.add_option("--prefs", options.prefs,
                 "Preference store file (SQLite); headless runs keep it in memory otherwise");
  cli.add_option("--frames", options.frames, "Run this many frames, then exit (0: until closed)")
      ->check(WholeNumber(0, kIntMax));
  cli.add_option("--screenshot", options.screenshot,
                 "Write a PNG of the last frame (with --frames)");
  cli.add_flag("--headless", options.headless,
               "No window, no sound: a virtual clock at 60 frames a second");
  cli.add_option("--width", options.windowWidth, "Window width in pixels")
      ->check(WholeNumber(1, kIntMax))
      ->capture_default_str();
  cli.add_option("--height", options.windowHeight, "Window height in pixels")
      ->check(WholeNumber(1, kIntMax))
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
  cli.add_option("--data-dir", options.dataDir,
                 "Read the stages and texts from this folder (default: the installed game's, "
                 "else the data folder of the source tree it was built from)")
      ->check(CLI::ExistingDirectory);
#ifndef __EMSCRIPTEN__
  auto* iconOption = cli.add_option("--icon", options.icon,
                                    "Draw the game's icon into this PNG file, then exit (no "
                                    "display needed)");
  cli.add_option("--size", options.iconSize, "The icon's width and height in pixels")
      ->check(WholeNumber(16, 1024))
      ->needs(iconOption)
      ->capture_default_str();
#endif
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // --help and --version end here too, with 0; every refused option with the usage code.
    const int code = cli.exit(error);
    return code == 0 ? 0 : app::ToInt(app::ExitCode::USAGE);
  }
  app::UseDataDirectory(options.dataDir);
  if (options.stage >= 0) options.scene = "Stage" + std::to_string(options.stage);

  if (!options.screenshot.empty() && options.frames == 0) options.frames = 1;
  if (!options.stageFile.empty()) game::SetStageFilePath(options.stageFile);
  if (options.exportStage) return app::RunExport(options);
#ifndef __EMSCRIPTEN__
  if (!options.icon.empty()) return app::RunIcon(options);
#endif
#ifdef __EMSCRIPTEN__
  // The node build has no window; the page runs the browser build (app/web).
  if (!options.headless) {
    std::fprintf(stderr, "chromawalk: this build runs headless only; add --headless\n");
    return app::ToInt(app::ExitCode::USAGE);
  }
  return app::RunHeadless(options);
#else
  return options.headless ? app::RunHeadless(options) : app::RunDesktop(options);
#endif
}
