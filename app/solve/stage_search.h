#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/solve/stage_colors.h"
#include "app/solve/stage_evaluator.h"
#include "game/stagedata/replay.h"

namespace solve {

// One pass of the search: a beam of `width` replays carried forward through the stage in
// windows of `window` decision points, `step` frames apart.
struct SearchPass {
  int width = 4;
  int step = 12;
  int window = 3;
};

// The passes from narrow and coarse to wide and fine; each starts again from no input.
std::vector<SearchPass> DefaultSchedule();

struct SearchSettings {
  std::vector<SearchPass> schedule = DefaultSchedule();
  long evaluationBudget = 0;                      // evaluations at most; 0: no limit
  double secondsBudget = 0.0;                     // wall-clock seconds at most; 0: no limit
  int minGapFrames = game::kReplayGestureFrames;  // between two choices of a replay
  // A solution must also clear the stage with any one of its choices, or all of them
  // together, moved this many frames earlier or later (0: as played).
  int toleranceFrames = 0;
  EvaluationLimits limits;
  // Told what the search is doing, a line at a time (null: nobody listens).
  std::function<void(const std::string&)> trace;
  bool traceWindows = false;  // every window's beam, not only each pass
};

// A replay with what it did.
struct Candidate {
  game::Replay replay;
  Evaluation evaluation;
  bool solution = false;  // it clears the stage, within the tolerance
};

struct SearchResult {
  Candidate noInput;  // the stage with no input at all
  Candidate best;     // a solution with the fewest changes, else most stars, most out
  std::optional<int> minChangesThreeStar;  // changes of the shortest solution found
  int oneChangeOut = 0;                    // the most walkers a single change got out
  long evaluated = 0;
  double seconds = 0.0;
  bool complete = false;  // every pass ran (no budget cut it short)
  // When the first three-star replay was found.
  double firstThreeStarSeconds = -1.0;
  long firstThreeStarEvaluated = -1;
  long shortestEvaluated = -1;  // when the shortest solution was found
  // Sums over all evaluations: game time played, CPU time, and world start-ups.
  double gameSeconds = 0.0;
  double cpuSeconds = 0.0;
  double startupSeconds = 0.0;
};

// Evaluates replays in bulk; answers come in request order.
using BatchEvaluator = std::function<std::vector<Evaluation>(const std::vector<game::Replay>&,
                                                             const EvaluationLimits&)>;

// Searches the colour choices of a stage (when, which colour) for a three-star replay
// with as few changes as it can find.
//
// Each pass is a beam search through time. The beam holds replays; at each window of
// decision points every replay in it is extended by one more choice, at each point of the
// window and in each of the stage's colours that would change what is hidden, and every
// extension is played out with no further input. The extensions and the replays they grew
// from are then ranked, and `width` of them kept, shared out evenly between replays of one
// change, of two, and so on, one of each kind of play-out; the empty replay always stays,
// so that every single change on the pass's step is tried. A replay's rank counts the
// walkers it gets out first; then walkers still alive, or that die only well after the
// window, since a later choice may save them; and, a little, how near each walker came to
// the goal. A replay that clears the stage is a solution: it is made shorter where a
// choice (or two) can be left out, and from then on no replay as long as the shortest
// solution is grown any further. The passes widen the beam and refine the step while the
// budget lasts, and the search ends early once no shorter solution can exist (one change;
// none when the stage clears itself).
//
// The outcome depends only on the stage, the settings and the evaluation budget: the
// order and grouping of evaluations are fixed, whoever carries them out.
SearchResult SearchStage(const StageColors& colors, const BatchEvaluator& evaluate,
                         const SearchSettings& settings);

}  // namespace solve
