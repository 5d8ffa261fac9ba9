#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/services/game_state.h"
#include "game/stagedata/replay_file.h"

namespace engine {
class World;
}

namespace game {

class ColorCircleControllerNoInst;
class Entrance;
class People;

// How a stage played out: stars earned by the walkers counted at the goal, walkers that
// left through the goal, walkers that died, frames stepped.
struct StageOutcome {
  int stars = 0;
  int out = 0;
  int lost = 0;
  int frames = 0;
  GameState state = GameState::PRE_START;
  bool operator==(const StageOutcome&) const = default;
};

// Plays a replay through the real input path: for each choice it scripts a gesture on the
// world's scripted input source (press on the middle of the playfield, away from every
// control; the next frame, move into the middle of the colour's sector of the ring;
// release the frame after), timed so the colour changes in the choice's game frame,
// within one frame at any play speed. It also keeps the tally of walkers that left and
// died. Add it to a loaded stage scene before its first frame.
//
// For someone watching, `holdFrames` keeps the finger down in the chosen sector for that
// many frames after the change, so the ring stays in sight; a hold ends early when the
// next choice is due, so every colour still changes in its own frame.
class ReplayPlayer : public engine::Component {
 public:
  Replay replay;
  float playSpeed = 1.0f;  // the time scale set once the stage has started (3: triple speed)
  int holdFrames = 0;      // 0: let go the frame after the change

  size_t nextAction = 0;
  double gameFrames = 0.0;  // game time since the first frame, in sixtieths of a second
  int outPeople = 0;
  int lostPeople = 0;

  void Start() override;
  void Update() override;

  // Where a press opens the ring (screen pixels), and where the finger goes to pick
  // `inputColor` from a ring opened there.
  glm::vec2 PressPoint() const;
  glm::vec2 SectorPoint(int inputColor) const;

  // Counts the registered walkers that have gone since the last look: out when they were
  // last seen leaving through the goal, lost otherwise. Runs every frame.
  void Tally();

 private:
  struct Watched {
    engine::Ref<engine::GameObject> object;
    engine::Ref<People> people;
    bool leaving = false;
  };
  // Scripts the gesture that picks `inputColor`; false while the last one still has the
  // finger, so the choice waits for a later frame.
  bool ScheduleGesture(int inputColor);
  // Lets go of a held gesture once its hold is over or the next choice is due in the
  // frame after this one (`inputStep`, `inputLead`: game frames per frame, and ahead).
  void ReleaseHeldGesture(double inputStep, double inputLead);
  ColorCircleControllerNoInst* Controller() const;

  bool speedApplied_ = false;
  // The held gesture: the script frame it may let go from, the one its hold ends at, and
  // where the finger is; no hold while releaseFrame_ is below 0.
  int earliestReleaseFrame_ = 0;
  int releaseFrame_ = -1;
  int nextFreeFrame_ = 0;  // the first script frame a new gesture may press in
  glm::vec2 heldAt_{0.0f};
  std::vector<Watched> watched_;
  engine::Ref<ColorCircleControllerNoInst> controller_;  // found once, at the start
};

// Adds "Replay Player" to the loaded scene.
ReplayPlayer* AddReplayPlayer(engine::World& inputWorld, const Replay& inputReplay,
                              float inputPlaySpeed = 1.0f);

// The stage's outcome as it stands: stars from the goal's count and the entrance's
// thresholds, the tally of the player when there is one.
StageOutcome CurrentOutcome(engine::World& inputWorld, int inputFrames);

// True once the stage waits for the tap to the next scene, or when, in play with no result
// announced, every walker has been released and none is left.
bool StageFinished(engine::World& inputWorld);
bool StageFinished(const Entrance* inputEntrance,
                   const ColorCircleControllerNoInst* inputController);

// Steps the world until StageFinished or `inputFrameLimit` frames, then tells the outcome.
StageOutcome PlayUntilFinished(engine::World& inputWorld, int inputFrameLimit);

}  // namespace game
