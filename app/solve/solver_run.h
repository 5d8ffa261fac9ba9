#pragma once
#include <optional>
#include <string>

#include "app/solve/stage_search.h"
#include "game/stagedata/stage_file.h"

namespace solve {

// What the command line asked for.
struct SolverOptions {
  int stage = 1;
  std::string stageFile;  // empty: the shipped stage file
  int jobs = 1;
  double seconds = 60.0;  // wall-clock budget; 0: none
  long evaluations = 0;   // evaluation budget; 0: none
  int minGapFrames = game::kReplayGestureFrames;
  int toleranceFrames = 0;
  std::string out;  // empty: "stageNN.replay" in the working directory
  bool timing = false;
  int verbose = 0;  // 1: each pass on stderr; 2: each window's beam too
};

// Exit codes of a run; 2, 3 and 6 mean what they mean for the game.
inline constexpr int kSolvedThreeStars = 0;
inline constexpr int kNoThreeStars = 1;  // the best replay found is written all the same
inline constexpr int kUsage = 2;
inline constexpr int kStageNotLoaded = 3;
inline constexpr int kReplayNotWritten = 6;
inline constexpr int kWorkerFailed = 7;

inline constexpr const char* kSolverExitCodeHelp =
    "Exit codes:\n"
    "  0  a three-star replay was found and written\n"
    "  1  no three-star replay was found; the best one found is written\n"
    "  2  options that do not parse or go together\n"
    "  3  the stage was not loaded: the stage file was rejected or does not hold the stage\n"
    "  6  the replay file was not written\n"
    "  7  a worker process stopped\n"
    "Each failure is told on stderr.\n";

// The record of stage `stageNumber` in `stageFile` (empty: the shipped one); nothing, with
// the reason in `error`, when the file cannot be read or has no block for the stage.
std::optional<game::stagefile::StageData> ReadStageRecord(int stageNumber,
                                                          const std::string& stageFile,
                                                          std::string& error);

// The summary line: "stage=3 stars=3 out=2 lost=0 changes=1 frames=626 evaluated=120
// seconds=0.41 noinput_out=0 min_changes_3=1" (min_changes_3=none without a three-star
// replay). stars, out, lost and frames are those of the replay played in full, as
// `chromawalk --headless --replay` plays it.
std::string SummaryLine(int stage, const game::StageOutcome& played, const SearchResult& result);

// The replay file: a comment that says what it does, then its choices.
std::string ReplayText(int stage, const game::Replay& replay, const game::StageOutcome& played);

// Reads the stage, searches it on `options.jobs` worker processes, plays the best replay
// in full, writes it and prints the summary (and with `timing` a line of costs). Returns
// one of the exit codes above.
int RunSolver(const SolverOptions& options);

}  // namespace solve
