// chromawalk-solve: searches a stage's colour choices for a three-star replay, writes the
// best replay it finds and prints one summary line.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "app/data_location.h"
#include "app/solve/solver_run.h"
#include "game/services/stage_manager.h"

int main(int argc, char** argv) {
  solve::SolverOptions options;
  options.jobs = 0;
  CLI::App cli{
      "chromawalk-solve: searches a stage's colour choices for three stars and writes the best "
      "replay it finds"};
  cli.footer(solve::kSolverExitCodeHelp);
  cli.add_option("--stage", options.stage, "The stage to solve")
      ->required()
      ->check(CLI::Range(1, game::kLastStage));
  cli.add_option("--stage-file", options.stageFile,
                 "Stages from this stage file in place of the shipped one")
      ->check(CLI::ExistingFile);
  cli.add_option("--jobs,-j", options.jobs, "Worker processes (default: every core)")
      ->check(CLI::Range(1, 256));
  cli.add_option("--budget", options.seconds,
                 "Stop searching after this many seconds (0: no limit; with --evaluations "
                 "and no --budget, none)")
      ->check(CLI::NonNegativeNumber)
      ->capture_default_str();
  cli.add_option("--evaluations", options.evaluations,
                 "Stop searching after this many evaluations (0: no limit); the result "
                 "then depends on nothing else")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--min-gap", options.minGapFrames,
                 "Frames at least between two colour choices of a replay")
      ->check(CLI::Range(3, 600))
      ->capture_default_str();
  cli.add_option("--tolerance", options.toleranceFrames,
                 "A solution must also clear the stage with any of its choices, or all of "
                 "them, moved this many frames earlier or later")
      ->check(CLI::Range(0, 60))
      ->capture_default_str();
  cli.add_option("--out", options.out, "Where to write the replay (default: stageNN.replay here)");
  cli.add_flag("--timing", options.timing,
               "Also print when the first three-star replay was found and what an "
               "evaluation costs");
  cli.add_flag("--verbose,-v", options.verbose,
               "Tell each pass of the search on stderr; twice: every window's beam too");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // --help ends here too, with 0; every refused option with the usage code.
    const int code = cli.exit(error);
    return code == 0 ? 0 : solve::kUsage;
  }
  // The stage file of an installed solver is the installed game's.
  app::UseDataDirectory({});
  if (options.jobs <= 0) options.jobs = int(::sysconf(_SC_NPROCESSORS_ONLN));
  // A budget in evaluations alone makes the run repeatable, which a clock would spoil.
  if (cli.count("--evaluations") > 0 && cli.count("--budget") == 0) options.seconds = 0.0;
  return solve::RunSolver(options);
}
