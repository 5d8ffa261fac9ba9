#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "game/stagedata/replay.h"

namespace solve {

// What the solver plays: one stage of a stage file.
struct StageSetup {
  int stage = 1;
  std::string stageFile;  // empty: the shipped stage file
};

// The most walkers a stage releases (the colour controller's registry).
inline constexpr int kWalkerSlots = 10;

enum class WalkerFate : int8_t { WAITING, PLAYING, OUT, LOST };

// One walker's road through an evaluation, in release order.
struct WalkerTrace {
  WalkerFate fate = WalkerFate::WAITING;
  int fateFrame = -1;        // the frame it left through the goal or died
  float nearestGoal = 1e9f;  // the closest it came to the goal, in world units
  float lastX = 0.0f;        // where it was last seen
  float lastY = 0.0f;
  bool operator==(const WalkerTrace&) const = default;
};

// When an evaluation stops: the stage is decided (three stars, or nobody left), it has
// settled (every walker released, every choice played, and for `settleFrames` no walker
// went anywhere it had not been, facing the same way: walkers that only pace or hide),
// or the frame limit.
struct EvaluationLimits {
  int frameLimit = game::kReplayFrameLimit;  // as long as `chromawalk --headless --replay` plays
  int settleFrames = 90;
};

// How a replay played out, as far as it was played.
struct Evaluation {
  int stars = 0;
  int out = 0;   // walkers that left through the goal
  int lost = 0;  // walkers that died
  int frames = 0;
  bool cleared = false;   // the three-star count was reached
  bool finished = false;  // no walker is left to play
  int playFrame = -1;     // the first frame in which a colour can be chosen (START)
  int walkerCount = 0;    // walkers released
  std::array<WalkerTrace, kWalkerSlots> walkers{};
  double cpuSeconds = 0.0;      // this thread's CPU time for the whole evaluation
  double startupSeconds = 0.0;  // of which making the world and building the stage
};

// Everything but the costs.
bool SameOutcome(const Evaluation& a, const Evaluation& b);

// Plays replays of one stage, each in a world of its own made afresh, exactly as
// `chromawalk --headless --replay` makes it (the same composition, the same screen size,
// class-wide state back to its start), so what a replay does here it does there, bit
// for bit. A world costs well under a millisecond to make, so nothing is reused between
// two evaluations and none can see what another left behind.
class StageEvaluator {
 public:
  explicit StageEvaluator(StageSetup setup);

  Evaluation Evaluate(const game::Replay& replay, const EvaluationLimits& limits = {}) const;

  // The whole play, up to the tap for the next scene or the runner's frame limit, with
  // the outcome the headless runner prints for the same replay.
  game::StageOutcome Play(const game::Replay& replay) const;

  // Why the stage cannot be built ("stage 13 could not be loaded: ..."); empty when it can.
  std::string LoadProblem() const;

  const StageSetup& Setup() const { return setup_; }

 private:
  StageSetup setup_;
};

}  // namespace solve
