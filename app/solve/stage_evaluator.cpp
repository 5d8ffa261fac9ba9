#include "app/solve/stage_evaluator.h"

#include <cmath>
#include <ctime>
#include <memory>
#include <unordered_set>
#include <vector>

#include "app/game_options.h"
#include "app/runners.h"
#include "app/world_setup.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/scripted_input.h"
#include "game/colorlayers/color_circle_controller_no_inst.h"
#include "game/scenes/register_scenes.h"
#include "game/scenes/templates/stage_element_templates.h"
#include "game/services/stage_manager.h"
#include "game/stagedata/stage_load_manager.h"
#include "game/stageplay/entrance.h"
#include "game/stageplay/goal.h"
#include "game/stageplay/main_manager.h"
#include "game/walkers/people.h"

namespace solve {

namespace {

// The headless runner's step.
constexpr double kFrameStep = 1.0 / 60.0;
// The grid a walker's places are told apart on, in world units (a walker runs a cell in
// about a sixth of a second).
constexpr float kPlaceCell = 0.25f;

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

template <class T>
T* Named(engine::World& world, const char* name) {
  engine::GameObject* object = world.Find(name);
  return object ? object->GetComponent<T>() : nullptr;
}

// A fresh game world with the stage opened and not yet stepped, as `chromawalk --headless
// --stage N --replay F` opens it.
std::unique_ptr<app::GameWorld> OpenStage(const StageSetup& setup) {
  // Class-wide state points into the last world made; a new process starts without it.
  game::ResetClassWideState();
  app::GameOptions options;
  options.stage = setup.stage;
  options.scene = game::StageManager::StageSceneName(setup.stage);
  options.stageFile = setup.stageFile;
  if (!options.stageFile.empty()) game::SetStageFilePath(options.stageFile);
  auto g =
      app::ComposeWorld(app::Platform::HEADLESS, std::make_unique<engine::VirtualClock>(kFrameStep),
                        nullptr, std::make_unique<engine::input::ScriptedInput>(),
                        options.windowWidth, options.windowHeight, options.prefs);
  app::OpenStartScene(*g->world, options);
  return g;
}

// Follows the registered walkers frame by frame.
class WalkerWatch {
 public:
  // Returns true when some walker went somewhere new, was released, left or died.
  bool Look(const game::ColorCircleControllerNoInst& controller, glm::vec2 goal, int frame) {
    bool news = false;
    for (int k = int(slots_.size()); k < controller.peopleObjectLength && k < kWalkerSlots; ++k) {
      slots_.push_back({controller.peopleObject[size_t(k)].sceneObject, {}, false, {}});
      traces_[size_t(k)].fate = WalkerFate::PLAYING;
      news = true;
    }
    for (size_t k = 0; k < slots_.size(); ++k) {
      Slot& slot = slots_[k];
      WalkerTrace& trace = traces_[k];
      if (trace.fate != WalkerFate::PLAYING) continue;
      engine::GameObject* object = slot.object.Get();
      if (!object || object->IsRemoved()) {
        trace.fate = slot.leaving ? WalkerFate::OUT : WalkerFate::LOST;
        trace.fateFrame = frame;
        news = true;
        continue;
      }
      if (!slot.people) slot.people = object->GetComponent<game::People>();
      const game::People* people = slot.people.Get();
      if (!people) continue;
      slot.leaving = people->peopleState == game::PeopleState::EXIT ||
                     people->peopleState == game::PeopleState::ENDEFFECT;
      const glm::vec3 at = object->GetTransform().Position();
      trace.nearestGoal = std::min(trace.nearestGoal, glm::distance(glm::vec2(at), goal));
      trace.lastX = at.x;
      trace.lastY = at.y;
      // Where it is and which way it runs: a walker that only paces comes back to places
      // it has been, facing the same way.
      const int64_t cx = int64_t(std::floor(at.x / kPlaceCell));
      const int64_t cy = int64_t(std::floor(at.y / kPlaceCell));
      const int64_t place = ((cx & 0xfffff) << 28) | ((cy & 0xfffff) << 8) |
                            (int64_t(people->isRight) << 1) |
                            int64_t(people->positionState == game::PositionState::RUN);
      if (slot.places.insert(place).second) news = true;
    }
    return news;
  }

  const std::array<WalkerTrace, kWalkerSlots>& Traces() const { return traces_; }
  int Released() const { return int(slots_.size()); }

 private:
  struct Slot {
    engine::Ref<engine::GameObject> object;
    engine::Ref<game::People> people;
    bool leaving = false;
    std::unordered_set<int64_t> places;
  };
  std::vector<Slot> slots_;
  std::array<WalkerTrace, kWalkerSlots> traces_{};
};

bool InPlay(game::GameState state) {
  return state == game::GameState::START || state == game::GameState::INGAME;
}

bool Decided(game::GameState state) {
  return state >= game::GameState::PRE_CLEAR && state <= game::GameState::NEXT_STAGE;
}

}  // namespace

bool SameOutcome(const Evaluation& a, const Evaluation& b) {
  return a.stars == b.stars && a.out == b.out && a.lost == b.lost && a.frames == b.frames &&
         a.cleared == b.cleared && a.finished == b.finished && a.playFrame == b.playFrame &&
         a.walkerCount == b.walkerCount && a.walkers == b.walkers;
}

StageEvaluator::StageEvaluator(StageSetup setup) : setup_(std::move(setup)) {}

Evaluation StageEvaluator::Evaluate(const game::Replay& replay,
                                    const EvaluationLimits& limits) const {
  Evaluation result;
  const double cpu0 = ThreadCpuSeconds();
  std::unique_ptr<app::GameWorld> g = OpenStage(setup_);
  engine::World& world = *g->world;
  game::ReplayPlayer* player = game::AddReplayPlayer(world, replay);
  result.startupSeconds = ThreadCpuSeconds() - cpu0;

  // The last choice has played once its frame is past (the colour changes in it).
  const int lastChoice = replay.actions.empty() ? -1 : replay.actions.back().frame;
  engine::Ref<game::Entrance> entrance;
  engine::Ref<game::ColorCircleControllerNoInst> controller;
  glm::vec2 goal(0.0f);
  WalkerWatch watch;
  int lastNews = 0;
  int frame = 0;
  while (frame < limits.frameLimit) {
    world.Step();
    ++frame;
    if (!controller) {
      entrance = Named<game::Entrance>(world, "Entrance");
      controller = Named<game::ColorCircleControllerNoInst>(world, "Color Circle Controller");
      if (engine::GameObject* object = world.Find("Goal"))
        goal = glm::vec2(object->GetTransform().Position());
    }
    const game::GameState state = game::MainManager::gameState;
    if (result.playFrame < 0 && InPlay(state)) result.playFrame = frame;
    if (controller && watch.Look(*controller, goal, frame)) lastNews = frame;
    if (Decided(state)) {
      result.cleared = true;
      break;
    }
    if (game::StageFinished(entrance.Get(), controller.Get())) {
      result.finished = true;
      break;
    }
    const bool released = entrance && entrance->enterPeopleCount <= 0;
    if (released && frame > lastChoice && frame - lastNews >= limits.settleFrames) break;
  }
  player->Tally();
  const game::StageOutcome outcome = game::CurrentOutcome(world, frame);
  result.stars = outcome.stars;
  // The walker that clears the stage is counted at once and seen leaving a little later.
  int counted = 0;
  if (game::Goal* goalCounter = Named<game::Goal>(world, "Goal"))
    counted = goalCounter->exitPeopleCount;
  result.out = std::max(outcome.out, counted);
  result.lost = outcome.lost;
  result.frames = frame;
  result.walkerCount = watch.Released();
  result.walkers = watch.Traces();
  g.reset();
  game::ResetClassWideState();
  result.cpuSeconds = ThreadCpuSeconds() - cpu0;
  return result;
}

std::string StageEvaluator::LoadProblem() const {
  std::unique_ptr<app::GameWorld> g = OpenStage(setup_);
  g->world->Step();  // the stage is built before the first frame
  std::string problem = game::StageLoadProblem(*g->world);
  g.reset();
  game::ResetClassWideState();
  return problem;
}

game::StageOutcome StageEvaluator::Play(const game::Replay& replay) const {
  std::unique_ptr<app::GameWorld> g = OpenStage(setup_);
  game::AddReplayPlayer(*g->world, replay);
  const game::StageOutcome outcome = game::PlayUntilFinished(*g->world, game::kReplayFrameLimit);
  g.reset();
  game::ResetClassWideState();
  return outcome;
}

}  // namespace solve
