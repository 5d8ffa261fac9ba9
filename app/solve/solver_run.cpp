/*
 * Runs one solve from the stage number to a replay file and an exit code. RunSolver reads the
 * stage record and sets up an evaluator on the same stage file; Solve then searches through a pool
 * of workers, plays the best replay once more, writes it and prints the figures. A stage that does
 * not load, a replay that cannot be written and a runtime_error during the solve each put their
 * reason on stderr and return a code of their own.
 */
#include "app/solve/solver_run.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "app/solve/evaluation_pool.h"
#include "app/solve/stage_colors.h"
#include "app/solve/stage_evaluator.h"
#include "engine/text/text.h"
#include "game/colorlayers/color_model.h"
#include "game/scenes/templates/stage_element_templates.h"
#include "game/stagedata/stage_file.h"

namespace solve {

namespace {

// Numbers with two decimals, in the C locale whatever the process's.
std::string Fixed(double value, int decimals = 2) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace

// Returns a copy of one stage's record, or nothing with `error` filled in. An empty `stageFile`
// selects the built-in resource, whose name then stands in the messages.
std::optional<game::stagefile::StageData> ReadStageRecord(int stageNumber,
                                                          const std::string& stageFile,
                                                          std::string& error) {
  const std::string name = stageFile.empty() ? std::string(game::kStageFileResource) : stageFile;
  const engine::text::TextResult text =
      stageFile.empty() ? engine::text::ReadTextResource(game::kStageFileResource)
                        : engine::text::ReadTextFile(stageFile);
  if (!text) {
    error = name + ": " + text.error;
    return std::nullopt;
  }
  const game::stagefile::StageReadResult read = game::stagefile::ReadStageFile(text.text);
  if (!read.Ok()) {
    error = name + ": " + read.error->ToString();
    return std::nullopt;
  }
  // Stages count from 1 and the array from 0, so stage 1 is entry 0; the range has to be checked
  // before the lookup.
  if (stageNumber < 1 || stageNumber > read.file.stageMax) {
    error = name + " has no stage " + std::to_string(stageNumber) + " (it holds " +
            std::to_string(read.file.stageMax) + ")";
    return std::nullopt;
  }
  const game::stagefile::StageData& stage = read.file.stageData[size_t(stageNumber - 1)];
  // A record equal to a default one counts as missing: the number lies within the file's range,
  // but nothing was filled in for it.
  if (stage == game::stagefile::StageData{}) {
    error = name + " has no block for stage " + std::to_string(stageNumber);
    return std::nullopt;
  }
  return stage;
}

namespace {

// Written beside its final name, then moved over it: a reader sees the old file or the new.
bool WriteFileWhole(const std::filesystem::path& path, const std::string& text,
                    std::string& error) {
  // The suffix goes after the whole name, as in "stage07.replay.tmp", which keeps both files in
  // one folder so that the rename need not cross file systems.
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    // The inner block closes the stream before the rename below.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    // Without the flush, a full disk might show only when the destructor writes the buffer, where
    // the error would go unseen.
    out.flush();
    if (!out) {
      error = "cannot write " + temporary.string();
      std::error_code ignored;
      // The error_code overload does not throw on a failed removal, and its result is dropped so
      // that the write error stays the one reported.
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code code;
  std::filesystem::rename(temporary, path, code);
  if (code) {
    // The message is built first because the removal below overwrites `code`.
    error = "cannot write " + path.string() + ": " + code.message();
    std::filesystem::remove(temporary, code);
    return false;
  }
  return true;
}

std::string DefaultOut(int stage) {
  char name[32];
  // Two digits at least: stage 7 gives "stage07.replay".
  std::snprintf(name, sizeof name, "stage%02d.replay", stage);
  return name;
}

}  // namespace

// Stars, out, lost and frames come from the final playing, not from the search's own evaluation of
// that replay; the remaining counts come from the search.
std::string SummaryLine(int stage, const game::StageOutcome& played, const SearchResult& result) {
  const auto& best = result.best.replay;
  return "stage=" + std::to_string(stage) + " stars=" + std::to_string(played.stars) +
         " out=" + std::to_string(played.out) + " lost=" + std::to_string(played.lost) +
         " changes=" + std::to_string(best.actions.size()) +
         " frames=" + std::to_string(played.frames) +
         " evaluated=" + std::to_string(result.evaluated) + " seconds=" + Fixed(result.seconds) +
         " noinput_out=" + std::to_string(result.noInput.evaluation.out) + " min_changes_3=" +
         (result.minChangesThreeStar ? std::to_string(*result.minChangesThreeStar) : "none");
}

std::string ReplayText(int stage, const game::Replay& replay, const game::StageOutcome& played) {
  std::string choices;
  // Two choices read "A, then B"; a replay without any gets a phrase of its own.
  for (const game::ReplayAction& action : replay.actions) {
    if (!choices.empty()) choices += ", then ";
    choices += game::COLOR_NAMES[size_t(action.color)];
  }
  if (choices.empty()) choices = "No colour change";
  const std::string comment =
      "Stage " + std::to_string(stage) + ": " + std::to_string(played.stars) + " stars, " +
      std::to_string(played.out) + " out, " + std::to_string(played.lost) +
      " lost (found by chromawalk-solve).\n" + choices +
      ".\n<frame> <colour>: game frames (1/60 s) since the stage began; colour 0..7 on the ring.";
  return game::WriteReplay(replay, comment);
}

namespace {

// The figures behind the summary: when the first solution came, and what evaluations cost.
std::string TimingLine(const SearchResult& result, int workers) {
  // Game seconds played for each CPU second: 600 over 3 gives 200. Both ratios fall back to 0
  // rather than divide by zero.
  const double perCpu = result.cpuSeconds > 0.0 ? result.gameSeconds / result.cpuSeconds : 0.0;
  // Mean start-up time in milliseconds: 0.5 s over 250 evaluations gives 2.
  const double startup =
      result.evaluated > 0 ? result.startupSeconds / double(result.evaluated) * 1e3 : 0.0;
  // A negative time for the first three-star replay is the mark that there was none, and prints as
  // "none".
  return "one_change_out=" + std::to_string(result.oneChangeOut) + " first_three_star_seconds=" +
         (result.firstThreeStarSeconds < 0.0 ? "none" : Fixed(result.firstThreeStarSeconds)) +
         " first_three_star_evaluated=" + std::to_string(result.firstThreeStarEvaluated) +
         " shortest_evaluated=" + std::to_string(result.shortestEvaluated) +
         " game_seconds=" + Fixed(result.gameSeconds, 1) +
         " cpu_seconds=" + Fixed(result.cpuSeconds) + " game_s_per_cpu_s=" + Fixed(perCpu, 0) +
         " startup_ms=" + Fixed(startup, 3) + " jobs=" + std::to_string(workers) +
         " complete=" + (result.complete ? "1" : "0");
}

int Solve(const SolverOptions& options, const StageColors& colors,
          const StageEvaluator& evaluator) {
  // The job keeps a reference to the evaluator, which RunSolver owns and which therefore outlives
  // the pool.
  WorkerPool pool(options.jobs, EvaluationJob(evaluator));
  SearchSettings settings;
  settings.evaluationBudget = options.evaluations;
  settings.secondsBudget = options.seconds;
  settings.minGapFrames = options.minGapFrames;
  settings.toleranceFrames = options.toleranceFrames;
  if (options.verbose > 0)
    settings.trace = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
  // One --verbose turns on the trace, a second adds the windows to it.
  settings.traceWindows = options.verbose > 1;
  const SearchResult result = SearchStage(colors, PoolEvaluator(pool), settings);
  // The proof: the best replay played in full, as the game plays a replay file.
  const game::StageOutcome played = evaluator.Play(result.best.replay);

  std::string error;
  const std::string out = options.out.empty() ? DefaultOut(options.stage) : options.out;
  // The best replay is written even when it falls short of three stars. Writing comes before
  // printing, so a summary on stdout means that the file is in place.
  if (!WriteFileWhole(out, ReplayText(options.stage, result.best.replay, played), error)) {
    std::fprintf(stderr, "chromawalk-solve: %s\n", error.c_str());
    return kReplayNotWritten;
  }
  std::printf("%s\n", SummaryLine(options.stage, played, result).c_str());
  if (options.timing) std::printf("%s\n", TimingLine(result, pool.Workers()).c_str());
  // The exit code follows what the search found, not the stars of the final playing.
  return result.minChangesThreeStar ? kSolvedThreeStars : kNoThreeStars;
}

}  // namespace

int RunSolver(const SolverOptions& options) {
  std::string error;
  const std::optional<game::stagefile::StageData> stage =
      ReadStageRecord(options.stage, options.stageFile, error);
  if (!stage) {
    std::fprintf(stderr, "chromawalk-solve: %s\n", error.c_str());
    return kStageNotLoaded;
  }
  // The record read above serves only the colours; the evaluator gets the number and path and
  // reports its own load problem, checked before any worker pool is made.
  const StageEvaluator evaluator(StageSetup{options.stage, options.stageFile});
  if (const std::string problem = evaluator.LoadProblem(); !problem.empty()) {
    std::fprintf(stderr, "chromawalk-solve: %s\n", problem.c_str());
    return kStageNotLoaded;
  }
  // A malformed answer makes PoolEvaluator throw a runtime_error, which ends here as
  // kWorkerFailed; exceptions of unrelated types pass through.
  try {
    return Solve(options, StageColorsOf(*stage), evaluator);
  } catch (const std::runtime_error& failure) {
    std::fprintf(stderr, "chromawalk-solve: %s\n", failure.what());
    return kWorkerFailed;
  }
}

}  // namespace solve
